"""The quillora module against quillora-cli: the same values and types for the same titles."""

import json
import os
import random
import subprocess
import sys
import tempfile
import threading
import unittest

import quillora

CLI = os.environ["QUILLORA_CLI"]
TITLES = [
    "Win a free holiday",
    "How to Write a Headline That Gets Clicks",
    "10 Secret Tips to Save Money on Your Next Car?",
    "Ünïcödé – “quotes” & <b>mark-up</b>",
    "  padded title  ",
    "",
]
# Words for many varied titles: power words, numbers, marks, text beyond Latin-1 and beyond the
# 16-bit plane, quotes and mark-up.
WORDS = ("win free secret amazing you your how to why best ever 10 7 3.5 100% new now today "
         "holiday money car love hate terrible wonderful not never Ünïcödé naïve “quoted” <b>bold</b> "
         "😀 𝔘nicode & a an the of in for with -- ! ? : , ' \" = + @ CAPS MiXeD").split()


def cli(*args, stdin=""):
    home = tempfile.mkdtemp()
    env = dict(os.environ, QUILLORA_HOME=home)
    return subprocess.run([CLI, *args], input=stdin.encode(), capture_output=True, env=env, check=True).stdout


class AnalyzeTest(unittest.TestCase):
    def test_same_values_and_types_as_the_command_line(self):
        for insights in (False, True):
            with self.subTest(insights=insights):
                args = ["analyze", "--format", "jsonl"] + (["--insights"] if insights else [])
                expected = [json.loads(line) for line in cli(*args, stdin="\n".join(TITLES)).splitlines()]
                got = quillora.analyze([t for t in TITLES if t.strip()], insights=insights, jobs=2)
                self.assertEqual(got, expected)
                for g, e in zip(got, expected):
                    self.assertEqual([type(v) for v in g.values()], [type(v) for v in e.values()])

    def test_many_varied_titles_equal_the_json_lines(self):
        # Texts that repeat from title to title are shared: each title's values must still be its own.
        rng = random.Random(5)
        titles = [" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 14))) for _ in range(3000)]
        titles += titles[:200]
        expected = [json.loads(line) for line in cli("analyze", "--format", "jsonl",
                                                     stdin="\n".join(titles)).splitlines()]
        for jobs in (1, 3):
            with self.subTest(jobs=jobs):
                got = quillora.analyze(titles, jobs=jobs)
                self.assertEqual(len(got), len(expected))
                for g, e in zip(got, expected):
                    self.assertEqual(g, e)
                    self.assertEqual(list(g), list(e))
                    self.assertEqual([type(v) for v in g.values()], [type(v) for v in e.values()])

    def test_awkward_titles_with_edited_lists_equal_the_json_lines(self):
        # Titles and entries beyond ASCII, beyond Latin-1 and beyond the 16-bit plane, mark-up,
        # controls, and sentiment values too long for the usual digits.
        entries = ["café", "naïve", "Ωmega", "😀", "<b>", "a>b", "win", "free", "tab\there"]
        # (title given to the module, the same title as a UTF-8 file holds it)
        cases = {
            "latin-1 title": ("Naïve café win", None),
            "wide entry": ("Ωmega deal for you", None),
            "astral entry": ("Free 😀 today", None),
            "mark-up in the title": ("Win <b>free</b> now", None),
            "angle in the title": ("if a>b then win", None),
            "lone surrogate": ("Win \ud800 café \udfff", "Win \ufffd café \ufffd"),
            "surrogate pair and controls": ("win\tfree \"quoted\" back\\slash \U0001d518", None),
            "huge positive value": ("zorbious win", None),
            "huge negative value": ("glumbrous free day", None),
            "huge sum": ("zorbious zorbious zorbious zorbious", None),
            "numbers only": ("1234567890 12345678901234567890", None),
        }
        with tempfile.TemporaryDirectory() as folder:
            data = quillora.DataFolder(folder)
            with open(os.path.join(folder, "SentiWordNetCompressed.txt"), "a", encoding="utf-8") as f:
                f.write("n|123456789012345.5|0|#zorbious#\nn|0|98765432109.25|#glumbrous#\n")
            words = os.path.join(folder, "words.txt")
            with open(words, "w", encoding="utf-8") as f:
                f.write("\n".join(entries) + "\n")
            given = [t for t, _ in cases.values()]
            read = [t if r is None else r for t, r in cases.values()]
            env = dict(os.environ, QUILLORA_HOME=folder)
            lines = subprocess.run([CLI, "analyze", "--format", "jsonl", "--power-words", words, "-j", "1"],
                                   input="\n".join(read).encode(), capture_output=True, env=env,
                                   check=True).stdout.splitlines()
            got = data.analyze(given, power_words=words)
            for name, g, line in zip(cases, got, lines):
                with self.subTest(name):
                    e = json.loads(line)
                    self.assertEqual(g, e)
                    self.assertEqual([type(v) for v in g.values()], [type(v) for v in e.values()])
            self.assertEqual(len(got), len(cases))

    def test_any_sequence_of_str_or_utf8_bytes(self):
        expected = quillora.analyze(["Win a free holiday", "How to win"])
        self.assertEqual(quillora.analyze(("Win a free holiday", b"How to win")), expected)
        self.assertEqual(quillora.analyze(t for t in ["Win a free holiday", "How to win"]), expected)
        # A surrogate code point, which no text file holds, reads as U+FFFD.
        self.assertEqual(quillora.analyze_one("Win \ud800 now")["title"], "Win \ufffd now")

    def test_one_title_and_bytes_of_every_format(self):
        self.assertEqual(quillora.analyze_one("Win a free holiday")["overall_score"], 48.25)
        for fmt in ("csv", "txt", "jsonl"):
            with self.subTest(format=fmt):
                self.assertEqual(quillora.format_lines(TITLES[:3], format=fmt), cli("analyze", "--format", fmt,
                                                                                  stdin="\n".join(TITLES[:3])))

    def test_threads_share_the_engine(self):
        results = {}

        def run(k):
            results[k] = quillora.analyze(TITLES[:3] * 50)

        threads = [threading.Thread(target=run, args=(k,)) for k in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertTrue(all(r == results[0] for r in results.values()))

    def test_errors_are_python_exceptions_with_the_programs_messages(self):
        with self.assertRaises(OSError) as e:
            quillora.analyze(["x"], power_words="/nonexistent/list.txt")
        self.assertIn('"/nonexistent/list.txt"', str(e.exception))
        with self.assertRaises(ValueError) as e:
            quillora.analyze(["x" * (1 << 20 + 1)])
        self.assertIn("longer than 1048576 characters", str(e.exception))
        with self.assertRaises(TypeError) as e:
            quillora.analyze(["x", 1])
        self.assertIn("title 2 is int", str(e.exception))
        with self.assertRaises(TypeError):
            quillora.analyze("one title")

    def test_nothing_is_written_without_a_data_folder(self):
        with tempfile.TemporaryDirectory() as home:
            script = "import quillora; quillora.analyze(['Win a free holiday']); quillora.synonyms('free')"
            env = dict(os.environ, HOME=home, QUILLORA_HOME=os.path.join(home, "q"), XDG_DATA_HOME=home)
            subprocess.run([sys.executable, "-c", script], env=env, check=True)
            self.assertEqual(os.listdir(home), [])

    def test_a_data_folder_uses_the_users_lists(self):
        with tempfile.TemporaryDirectory() as folder:
            data = quillora.DataFolder(folder)
            self.assertIn("PowerWordsData.txt", os.listdir(folder))
            with open(os.path.join(folder, "PowerWordsData.txt"), "w", encoding="utf-8", newline="\r\n") as f:
                f.write("holiday\n")
            self.assertEqual(data.analyze_one("Win a free holiday")["powerwords_found"], "holiday")

    def test_synonyms_and_suggestions(self):
        rows = quillora.synonyms("free")
        self.assertTrue(rows and set(rows[0]) == {"type", "alternate", "power_word"})
        for s in quillora.suggest("Win a free holiday for your family", count=3):
            self.assertEqual(quillora.analyze_one(s["title"])["overall_score"], s["score"])

    def test_pandas_keeps_the_index(self):
        import pandas as pd

        import quillora.pandas

        df = pd.DataFrame({"title": ["Win a free holiday", None, "How to win"]}, index=["a", "b", "c"])
        scored = quillora.pandas.score(df)
        self.assertEqual(list(scored.index), ["a", "b", "c"])
        self.assertEqual(scored.loc["a", "overall_score"], 48.25)

    def test_help_shows_the_docstrings(self):
        self.assertIn("analyze(titles", quillora.analyze.__doc__)
        self.assertIn("Dask", quillora.__doc__)


if __name__ == "__main__":
    unittest.main()
