#!/usr/bin/env python3
"""Prints a made-up newsletter history as CSV (Subject,Opens,Recipients) for fit benchmarks:
varied subjects of 3 to 14 words drawn from a fixed word list, each a question or not, some with
a number, and opens drawn from a planted model in which questions and longer subjects are opened
more and subjects with a number less. From a fixed seed, so the same count gives the same file.

Usage: scripts/make-history.py ROWS [SEED]   (SEED 11)
"""
import math
import random
import sys

WORDS = ("secret ways to win free money today your home guide best city car people love travel "
         "recipe health garden simple new day proven phone work food week easy quick hidden truth "
         "about why you should never this that the for with how make get top tips").split()


def main():
    if not 2 <= len(sys.argv) <= 3:
        sys.exit(__doc__.split("\n\n")[1])
    rows = int(sys.argv[1])
    rnd = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 11)
    out = sys.stdout
    out.write("Subject,Opens,Recipients\r\n")
    lines = []
    for _ in range(rows):
        words = rnd.randint(3, 14)
        title = [rnd.choice(WORDS) for _ in range(words)]
        number = rnd.random() < 0.2
        if number:
            title.insert(rnd.randrange(len(title)), str(rnd.randint(2, 99)))
        title[0] = title[0].capitalize()
        question = rnd.random() < 0.3
        text = " ".join(title) + ("?" if question else "")
        eta = -1.6 + 0.5 * question + 0.06 * (words - 8) - 0.3 * number
        rate = 1 / (1 + math.exp(-eta))
        recipients = rnd.randint(500, 3000)
        opens = sum(1 for _ in range(20) if rnd.random() < rate) * recipients // 20
        lines.append('"%s",%d,%d\r\n' % (text, opens, recipients))
        if len(lines) >= 10000:
            out.write("".join(lines))
            lines.clear()
    out.write("".join(lines))


if __name__ == "__main__":
    main()
