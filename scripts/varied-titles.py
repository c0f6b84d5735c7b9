#!/usr/bin/env python3
"""Prints varied titles, one a line, for benchmarks: random real words of the part-of-speech
lexicon (its lines' first fields of 2 to 12 ASCII letters), each capitalised or not at random,
40 to 80 characters a title, from a fixed seed.

Usage: scripts/varied-titles.py COUNT [SEED [LEXICON]]   (SEED 7, LEXICON data/lexicon.txt)

bench/VariedTitles.cpp (and the program quillora_varied_titles built from it) gives the same
titles for the same count and seed.
"""
import os
import random
import sys


def title_words(path):
    words = []
    with open(path, encoding="latin-1") as lexicon:
        for line in lexicon:
            w = line.split(" ", 1)[0].strip()
            if w.isascii() and w.isalpha() and 2 <= len(w) <= 12:
                words.append(w)
    return words


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__.split("\n\n")[1])
    count = int(sys.argv[1])
    random.seed(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "lexicon.txt")
    words = title_words(sys.argv[3] if len(sys.argv) > 3 else default)
    out = []
    for _ in range(count):
        t = []
        size = 0
        target = random.randint(40, 80)
        while size < target:
            w = random.choice(words)
            if random.random() < 0.5:
                w = w.capitalize()
            t.append(w)
            size += len(w) + 1
        out.append(" ".join(t) + "\n")
        if len(out) >= 65536:
            sys.stdout.write("".join(out))
            out.clear()
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
