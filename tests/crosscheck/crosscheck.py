#!/usr/bin/env python3
"""Independent cross-check of the CSV scores written by quillora-cli.

Usage:
    crosscheck.py QUILLORA_CLI (--builtin | POWER_WORD_LIST) TITLES_FILE

The CLI runs with QUILLORA_HOME set to a fresh temporary folder, so it writes its
data files there at its first start; this script reads the same lexicon files (and,
with --builtin, the power-word list written there) and computes every CSV field on
its own, in plain Python with exact x87 extended-precision arithmetic. Each field
that differs is reported as title, field, expected, got. Exit status 0 when every
field of every row agrees, 1 otherwise, 2 on a usage or run error.
"""

import os
import subprocess
import sys
import tempfile
from fractions import Fraction

# Rows whose differences are accepted for now; kept empty so that every
# difference fails the check.
KNOWN_FAILURES = set()

CSV_HEADINGS = [
    "Title", "Power Words Found", "Power Words Count", "Power Score",
    "Power Words Notes", "Word Count", "Word Count Score", "Word Count Notes",
    "Character Count", "Character Count Score", "Character Count Notes",
    "Length Score", "Sentiment Polarity", "Sentimental Value",
    "Sentimental Score", "Overall Score",
]

# ---------------------------------------------------------------------------
# 80-bit extended arithmetic (64-bit significand, round half to even)
# ---------------------------------------------------------------------------

SIGNIFICAND_BITS = 64


def ext(q):
    """Returns the Fraction q rounded to the nearest x87 extended value."""
    q = Fraction(q)
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if a < Fraction(2) ** e:
        e -= 1
    # a lies in [2^e, 2^(e+1)); scale so that the significand is an integer
    shift = SIGNIFICAND_BITS - 1 - e
    scaled = a * (Fraction(2) ** shift)
    m, rem = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rem
    if twice > scaled.denominator or (twice == scaled.denominator and m % 2 == 1):
        m += 1
    return sign * Fraction(m) / (Fraction(2) ** shift)


W_POWER = ext(Fraction(45, 100))
W_LENGTH = ext(Fraction(35, 100))
W_SENTI = ext(Fraction(20, 100))


def round_half_away(q, decimals):
    """Returns q rounded to `decimals` places, halves away from zero, as Fraction."""
    scale = Fraction(10) ** decimals
    a = abs(q) * scale
    n, rem = divmod(a.numerator, a.denominator)
    if 2 * rem >= a.denominator:
        n += 1
    r = Fraction(n) / scale
    return -r if q < 0 else r


def to_18_digits(q):
    """Returns q rounded to 18 significant decimal digits (halves away from zero)."""
    if q == 0:
        return Fraction(0)
    a = abs(q)
    e = 0
    while Fraction(10) ** (e + 1) <= a:
        e += 1
    while Fraction(10) ** e > a:
        e -= 1
    return round_half_away(q, 17 - e)


def format_fixed(q, decimals):
    """Formats an extended value with the pattern "0" or "0.00"."""
    r = round_half_away(to_18_digits(q), decimals)
    negative = r < 0
    a = abs(r) * (Fraction(10) ** decimals)
    assert a.denominator == 1
    digits = str(a.numerator).rjust(decimals + 1, "0")
    text = digits if decimals == 0 else digits[:-decimals] + "." + digits[-decimals:]
    if negative and a.numerator != 0:
        text = "-" + text
    return text


def format_general_int(n):
    return str(n)


# ---------------------------------------------------------------------------
# Text helpers (strings hold UTF-16 code units, one Python character each)
# ---------------------------------------------------------------------------


def to_units(s):
    """Returns s with every character outside the BMP split into its surrogates."""
    b = s.encode("utf-16-le", "surrogatepass")
    return "".join(chr(b[i] | (b[i + 1] << 8)) for i in range(0, len(b), 2))


def from_units(s):
    b = bytearray()
    for ch in s:
        c = ord(ch)
        b.append(c & 0xFF)
        b.append(c >> 8)
    return bytes(b).decode("utf-16-le", "surrogatepass")


def trim(s):
    start, end = 0, len(s)
    while start < end and ord(s[start]) <= 32:
        start += 1
    while end > start and ord(s[end - 1]) <= 32:
        end -= 1
    return s[start:end]


def ascii_lower(s):
    return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in s)


def decode_1252(data):
    """Windows-1252 as the platform decodes it: the five unassigned bytes map to U+0081 etc."""
    out = []
    for byte in data:
        try:
            out.append(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            out.append(chr(byte))
    return "".join(out)


def split_lines(text):
    """Splits at CR LF, lone CR and lone LF; a break at the very end adds no line."""
    lines, cur, i, n = [], [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "\r" or c == "\n":
            lines.append("".join(cur))
            cur = []
            if c == "\r" and i + 1 < n and text[i + 1] == "\n":
                i += 1
        else:
            cur.append(c)
        i += 1
    if cur:
        lines.append("".join(cur))
    return lines


def fold_case(s):
    """Returns s with every character lower-cased where that keeps it one character."""
    out = []
    for c in s:
        low = c.lower()
        out.append(low if len(low) == 1 else c)
    return "".join(out)


def my_replace(s, old, new):
    """Every occurrence of old replaced by new, letter case ignored in the search
    (all letters, not only ASCII: 'Š' matches 'š')."""
    if not old:
        return s
    ls, lo = fold_case(s), fold_case(old)
    out, i = [], 0
    while True:
        j = ls.find(lo, i)
        if j < 0:
            out.append(s[i:])
            return "".join(out)
        out.append(s[i:j])
        out.append(new)
        i = j + len(old)


def strip_html(s):
    counter = 0
    b = s.find("<")
    if b < 0:
        return s
    while True:
        e = s.find(">")
        if e >= 0 and e >= b:
            s = s[:b] + s[e + 1:]
        else:
            return s  # nothing can change any more
        b = s.find("<")
        if counter > len(s):
            return s
        counter += 1
        if b < 0:
            return s


def remove_new_lines(s):
    for pat in ("\n\r", "\r\n", "\n", "\r"):
        s = s.replace(pat, "")
    return trim(s)


def parse_int(text):
    """Integer read as the platform's StrToInt does; None when it is not valid."""
    i = 0
    while i < len(text) and text[i] == " ":
        i += 1
    t = text[i:]
    neg = False
    if t[:1] in ("+", "-"):
        neg = t[0] == "-"
        t = t[1:]
    base = 10
    if t[:1] == "$" or t[:1] in ("x", "X"):
        base, t = 16, t[1:]
    elif t[:2] == "0x":
        base, t = 16, t[2:]
    if not t:
        return None
    digits = "0123456789abcdefABCDEF" if base == 16 else "0123456789"
    if any(c not in digits for c in t):
        return None
    v = int(t, base)
    return -v if neg else v


def replace_html_codes(s):
    while "&#" in s:
        i = s.find("&#")
        before, rest = s[:i], s[i + 2:]
        j = rest.find(";")
        if j < 0:
            num, after = "", rest
        else:
            num, after = rest[:j], rest[j + 1:]
        v = parse_int(num)
        s = before + ("" if v is None else chr(v & 0xFFFF)) + after
    return s


def is_kept(c):
    o = ord(c)
    return (o == 0x20 or o == 0x27 or o == 0x2E or 0x30 <= o <= 0x39
            or 0x41 <= o <= 0x5A or 0x61 <= o <= 0x7A or o > 0xFF)


def my_special_clean(s, lower):
    if lower:
        s = ascii_lower(s)
    s = remove_new_lines(s)
    s = strip_html(s)
    s = replace_html_codes(s)
    s = "".join(c if is_kept(c) else " " for c in s)
    for run in ("     ", "    ", "   ", "  "):
        s = s.replace(run, " ")
    return trim(s)


# ---------------------------------------------------------------------------
# Suggestion texts
# ---------------------------------------------------------------------------

POWER_FEW = ("Your title could use some power words. Try re-writing your title to include "
             "power words that will induce emotional response.")
POWER_SOME = ("Your title might perform better with more power words. Try inserting more "
              "powerful emotional words into your title.")
POWER_MANY = "Great! Your title contains a good density of power words."
WORDS_LIGHT = ("Your title is light on words. Try re-writing your title to use about 6-7 words "
               "to improve it's score.")
WORDS_WORDY = ("Your title is a bit wordy. Try reducing the number of words in your title to "
               "about 6-7 to make it easier to read.")
WORDS_RIGHT = "Your title length is just right to maximize response"
CHARS_SHORT = "Your title is a little short. A longer title will improve it's seo value."
CHARS_RIGHT = "Your title is just the right length for maximum response."
CHARS_LONG = ("Your title is a bit long. Try reducing the length of your title to improve it's "
              "seo value.")

# ---------------------------------------------------------------------------
# Scorers
# ---------------------------------------------------------------------------


def power_score(hd, power_lines):
    h = my_special_clean(hd, True).replace(".", "") + " "
    w = h.count(" ")
    f, k = "", 0
    for line in power_lines:
        e = trim(line)
        if h.startswith(e + " ") or (" " + e + " ") in h:
            if (e + ",") not in f:
                f += e + ","
                k += 1
    p = ext(ext(Fraction(k, w)) * 100)
    if p > 100:
        p = Fraction(100)
    if f:
        f = f[:f.rfind(",")]
    if p <= 50:
        suggest = POWER_FEW
    elif p < 70:
        suggest = POWER_SOME
    else:
        suggest = POWER_MANY
    return p, {"powerwords_found": f, "powerwords_count": format_general_int(k),
               "power_suggest": suggest}


WORD_SCORES = {3: 30, 4: 50, 5: 80, 6: 100, 7: 100, 8: 90, 9: 80, 10: 70, 11: 60,
               12: 50, 13: 40, 14: 30, 15: 20, 16: 10}


def char_score(c):
    if c <= 19:
        return 0
    if c <= 40:
        return c + 45
    if c <= 52:
        return {41: 93, 42: 93, 43: 94, 44: 94, 45: 95, 46: 95, 47: 96, 48: 96,
                49: 97, 50: 97, 51: 98, 52: 98}[c]
    if c <= 55:
        return 100
    if c <= 65:
        return 155 - c
    if c <= 85:
        return 210 - 2 * c
    return 0


def length_score(hd):
    t = trim(hd)
    n = (t + " ").count(" ")
    ws = WORD_SCORES.get(n, 0)
    if n < 6:
        wsug = WORDS_LIGHT
    elif n > 7:
        wsug = WORDS_WORDY
    else:
        wsug = WORDS_RIGHT
    c = len(my_special_clean(t, True))
    cs = char_score(c)
    if c < 52:
        csug = CHARS_SHORT
    elif c > 55:
        csug = CHARS_LONG
    else:
        csug = CHARS_RIGHT
    return Fraction(ws + cs, 2), {
        "word_count": str(n), "word_score": format_general_int(ws),
        "wordcount_suggest": wsug, "char_count": str(c),
        "char_score": format_general_int(cs), "charcount_suggest": csug}


class PosLexicon:
    def __init__(self, path):
        with open(path, "rb") as fh:
            data = fh.read()
        text = decode_detecting_bom(data)
        self.entries = {}
        for line in split_lines(text):
            lt = trim(line)
            sp = lt.find(" ")
            if sp < 0:
                word, tags = trim(lt), ""
            else:
                word, tags = trim(lt[:sp]), lt[sp + 1:]
            if word not in self.entries:
                self.entries[word] = tags

    def tag(self, title):
        cleaned = my_special_clean(title, False) + " "
        words = cleaned.split(" ")[:-1]
        out = []
        prev_word, prev_tag = "", ""
        for i, raw in enumerate(words):
            word = trim(raw)
            while word.endswith("."):
                word = word[:-1]
            tag = "NN"
            found = word in self.entries
            tags = ""
            if found:
                tags = self.entries[word]
                sp = tags.find(" ")
                tag = tags if sp < 0 else tags[:sp]
            if i > 0 and prev_tag == "DT" and tag in ("VBD", "VBP", "VB"):
                tag = "NN"
            if tag.startswith("N") and word.endswith("ed"):
                tag = "VBN"
            if word.endswith("ly"):
                tag = "RB"
            if tag in ("NN", "NNS") and word.endswith("al"):
                tag = "JJ"
            if i > 0 and prev_word == "would" and tag == "NN":
                tag = "VB"
            if tag in ("NN", "NNS") and word.endswith("ing"):
                tag = "VBG"
            if i > 0 and found and tag in ("NN", "NNS") and prev_tag in ("NN", "NNS"):
                if "VBN" in tags:
                    tag = "VBN"
                elif "VBZ" in tags:
                    tag = "VBZ"
            if "NN" in tag:
                letter = "n"
            elif tag.startswith("V"):
                letter = "v"
            elif "JJ" in tag:
                letter = "a"
            elif "RB" in tag:
                letter = "r"
            else:
                letter = "n"
            out.append(ascii_lower(word + "#" + letter))
            prev_word, prev_tag = word, tag
        return out


def decode_detecting_bom(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return to_units(data[3:].decode("utf-8"))
    if data.startswith(b"\xff\xfe"):
        return data[2:].decode("utf-16-le", "surrogatepass")
    if data.startswith(b"\xfe\xff"):
        return data[2:].decode("utf-16-be", "surrogatepass")
    return decode_1252(data)


def decode_text_file(data):
    """A user's text file: a byte-order mark selects its encoding; otherwise valid UTF-8 holding a
    non-ASCII byte is UTF-8; otherwise Windows-1252."""
    if data.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")):
        return decode_detecting_bom(data)
    if any(b >= 0x80 for b in data):
        try:
            return to_units(data.decode("utf-8"))
        except UnicodeDecodeError:
            pass
    return decode_1252(data)


class SentimentLexicon:
    def __init__(self, path):
        with open(path, "rb") as fh:
            text = decode_1252(fh.read())
        self.scores = []          # (ps, ns) per line, extended values
        self.words = {}           # (pos letter, segment between two '#') -> [line]
        self.phrases = []         # (line, phrase)
        number_cache = {}
        for idx, line in enumerate(split_lines(text)):
            fields = line.split("|", 3)
            m = trim(fields[0])
            ps_text = fields[1] if len(fields) > 1 else ""
            ns_text = fields[2] if len(fields) > 2 else ""
            for t in (ps_text, ns_text):
                if t not in number_cache:
                    number_cache[t] = ext(Fraction(trim(t))) if trim(t) else Fraction(0)
            self.scores.append((number_cache[ps_text], number_cache[ns_text]))
            for seg in set(line.split("#")[1:-1]):
                self.words.setdefault((m, seg), []).append(idx)
            if len(fields) > 3:
                terms = trim(fields[3])[1:]
                for lemma in terms.split("#"):
                    lemma = trim(lemma)
                    if " " in lemma:
                        self.phrases.append((idx, lemma))

    def score(self, hd, tagger):
        t = trim(hd)
        items = tagger.tag(t)
        hits = {}
        for item in items:
            j = item.find("#")
            word = ascii_lower(item[:j])
            letter = trim(item[j + 1:])
            for idx in self.words.get((letter, word), ()):
                hits[idx] = hits.get(idx, 0) + 1
        for idx, phrase in self.phrases:
            if phrase == t or (phrase + " ") in t or (" " + phrase) in t:
                hits[idx] = hits.get(idx, 0) + 1
        p_sum, n_sum = Fraction(0), Fraction(0)
        for idx in sorted(hits):
            ps, ns = self.scores[idx]
            for _ in range(hits[idx]):
                p_sum = ext(p_sum + ps)
                n_sum = ext(n_sum + ns)
        x = ext(p_sum - n_sum)
        if x > 3:
            s, more = 100, "Strong positive"
        elif x >= 2:
            s, more = 90, "Weak positive"
        elif x >= 1:
            s, more = 80, "Weak positive"
        elif x > -1:
            s, more = 60, "Neutral"
        elif x > -2:
            s, more = 75, "Weak negative"
        elif x >= -3:
            s, more = 85, "Weak negative"
        else:
            s, more = 95, "Strong negative"
        return Fraction(s), {"senti_polarity_more": more, "senti_value": format_fixed(x, 2),
                             "debug_items": from_units(" ".join(items))}


def expected_row(title, power_lines, tagger, senti):
    p, pw = power_score(title, power_lines)
    l, ln = length_score(title)
    s, se = senti.score(title, tagger)
    o = ext(ext(ext(W_POWER * p) + ext(W_LENGTH * l)) + ext(W_SENTI * s))
    cell = title
    if pw["powerwords_found"]:
        cell = ascii_lower(trim(title))
        for entry in pw["powerwords_found"].split(","):
            cell = my_replace(cell, entry, "<b>" + entry + "</b>")
    fields = [
        strip_html(cell), trim(pw["powerwords_found"]), pw["powerwords_count"],
        format_fixed(p, 0), pw["power_suggest"], ln["word_count"], ln["word_score"],
        ln["wordcount_suggest"], ln["char_count"], ln["char_score"],
        ln["charcount_suggest"], format_fixed(l, 0), se["senti_polarity_more"],
        se["senti_value"], format_fixed(s, 0), format_fixed(o, 2),
    ]
    return [from_units(f) for f in fields], se["debug_items"]


def quote_field(value):
    """Returns value as one written CSV field; a quote inside it is written twice, as
    standard CSV readers expect, so that a title holding '","' reads back whole."""
    return '"' + value.replace('"', '""') + '"'


def split_csv_line(line):
    """Splits a written line into its quoted fields; None when it is not well formed."""
    fields, i, n = [], 0, len(line)
    while True:
        if i >= n or line[i] != '"':
            return None
        i += 1
        buf = []
        while True:
            j = line.find('"', i)
            if j < 0:
                return None
            buf.append(line[i:j])
            if line.startswith('""', j):
                buf.append('"')
                i = j + 2
                continue
            i = j + 1
            break
        fields.append("".join(buf))
        if i == n:
            return fields
        if line[i] != ",":
            return None
        i += 1


def main(argv):
    sys.stdout.reconfigure(errors="backslashreplace")
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    cli, list_arg, titles_path = argv[1], argv[2], argv[3]
    with tempfile.TemporaryDirectory(prefix="quillora-crosscheck-") as home:
        env = dict(os.environ, QUILLORA_HOME=home)
        if list_arg == "--builtin":
            # the first start writes the data files and the built-in power-word list
            subprocess.run([cli, "analyze", "--format", "csv", "-"], input=b"", env=env,
                           check=True, stdout=subprocess.DEVNULL)
            list_path = os.path.join(home, "PowerWordsData.txt")
        else:
            list_path = os.path.abspath(list_arg)
        run = subprocess.run([cli, "analyze", "--power-words", list_path, "--format", "csv",
                              titles_path], env=env, capture_output=True)
        if run.returncode != 0:
            print("quillora-cli failed (%d): %s" % (run.returncode,
                                                   run.stderr.decode("utf-8", "replace")))
            return 2
        with open(list_path, "rb") as fh:
            power_lines = split_lines(decode_text_file(fh.read()))
        tagger = PosLexicon(os.path.join(home, "lexicon.txt"))
        senti = SentimentLexicon(os.path.join(home, "SentiWordNetCompressed.txt"))

    with open(titles_path, "rb") as fh:
        raw = fh.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    titles = [trim(to_units(line)) for line in split_lines(raw.decode("utf-8"))]
    titles = [t for t in titles if t]

    out = run.stdout.decode("utf-8", "surrogateescape")
    if not out.endswith("\r\n"):
        print("output does not end with CR LF")
        return 1
    lines = out[:-2].split("\r\n")
    problems = 0
    heading = ",".join(quote_field(h) for h in CSV_HEADINGS)
    if lines[0] != heading:
        print("heading line differs:\n  expected %r\n  got      %r" % (heading, lines[0]))
        problems += 1
    rows = lines[1:]
    if len(rows) != len(titles):
        print("row count differs: expected %d, got %d" % (len(titles), len(rows)))
        problems += 1
    fields_checked = 0
    for title, line in zip(titles, rows):
        expected, items = expected_row(title, power_lines, tagger, senti)
        shown = from_units(title)
        if line == ",".join(quote_field(f) for f in expected):
            fields_checked += 16
            continue
        got = split_csv_line(line)
        if got is None or len(got) != len(CSV_HEADINGS):
            print("title %r: unreadable line %r" % (shown, line))
            problems += 1
            continue
        for name, e, g in zip(CSV_HEADINGS, expected, got):
            fields_checked += 1
            if e != g:
                known = (shown, name) in KNOWN_FAILURES
                print("%stitle %r, field %r: expected %r, got %r  [tagged: %s]"
                      % ("known: " if known else "", shown, name, e, g, items))
                if not known:
                    problems += 1
    print("%d titles, %d fields compared, %d differences" % (len(titles), fields_checked,
                                                            problems))
    return 0 if problems == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
