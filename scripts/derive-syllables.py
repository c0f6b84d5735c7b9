#!/usr/bin/python3
"""Writes data/syllables.txt, the word -> syllables table the title insights read, from the CMU
pronouncing dictionary as Debian's festlex-cmu ships it (cmudict-0.4.out).

A word's syllables are the vowel phonemes of its pronunciation; where the dictionary gives more
than one pronunciation the one with the fewest syllables is kept. Words are lower-cased; only
words of the letters a-z are kept.

usage: derive-syllables.py [cmudict-0.4.out] [data/syllables.txt]
"""
import re
import sys

VOWELS = {"aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw"}

HEADER = """\
# Syllables of English words: word, a space, the number of syllables; sorted by word.
#
# Derived from the CMU Pronouncing Dictionary 0.4 as distributed by the Centre for Speech
# Technology Research, University of Edinburgh, in Festival's CMU lexicon (Debian package
# festlex-cmu, file /usr/share/festival/dicts/cmu/cmudict-0.4.out) by
# scripts/derive-syllables.py. MODIFIED: only each word and the number of vowel phonemes of its
# pronunciation are kept (the fewest where it has several); words are lower-cased and words
# holding other characters than a-z are left out.
#
# The following copyright applies to the lexicon this table is derived from:
#
#                 Centre for Speech Technology Research
#                      University of Edinburgh, UK
#                        Copyright (c) 1996,1997
#                         All Rights Reserved.
#
#   Permission is hereby granted, free of charge, to use and distribute
#   this software and its documentation without restriction, including
#   without limitation the rights to use, copy, modify, merge, publish,
#   distribute, sublicense, and/or sell copies of this work, and to
#   permit persons to whom this work is furnished to do so, subject to
#   the following conditions:
#    1. The code must retain the above copyright notice, this list of
#       conditions and the following disclaimer.
#    2. Any modifications must be clearly marked as such.
#    3. Original authors' names are not deleted.
#    4. The authors' names are not used to endorse or promote products
#       derived from this software without specific prior written
#       permission.
#
#   THE UNIVERSITY OF EDINBURGH AND THE CONTRIBUTORS TO THIS WORK
#   DISCLAIM ALL WARRANTIES WITH REGARD TO THIS SOFTWARE, INCLUDING
#   ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS, IN NO EVENT
#   SHALL THE UNIVERSITY OF EDINBURGH NOR THE CONTRIBUTORS BE LIABLE
#   FOR ANY SPECIAL, INDIRECT OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES
#   WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, WHETHER IN
#   AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION,
#   ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE OF
#   THIS SOFTWARE.
#
# The CMU Pronouncing Dictionary (Carnegie Mellon University) is free for any use, commercial or
# not; its current releases carry a BSD-style licence.
"""


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/festival/dicts/cmu/cmudict-0.4.out"
    target = sys.argv[2] if len(sys.argv) > 2 else "data/syllables.txt"
    entry = re.compile(r'^\("([^"]*)" \S+ \((.*)\)\)$')
    counts = {}
    with open(source, encoding="latin-1") as f:
        for line in f:
            m = entry.match(line.strip())
            if not m:
                continue
            word = m.group(1).lower()
            if not re.fullmatch(r"[a-z]+", word):
                continue
            phones = re.findall(r"[a-z]+", re.sub(r"\d", "", m.group(2)))
            n = sum(1 for p in phones if p in VOWELS)
            if n < 1:
                continue
            counts[word] = min(n, counts.get(word, n))
    with open(target, "w", encoding="ascii", newline="\n") as out:
        out.write(HEADER)
        for word in sorted(counts):
            out.write(f"{word} {counts[word]}\n")


if __name__ == "__main__":
    main()
