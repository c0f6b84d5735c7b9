#!/usr/bin/python3
"""Fails unless quillora.analyze gives, for every title, the dict json.loads reads from the line of
quillora-cli analyze --format jsonl: equal values of the same types, keys in the same order.

Usage: bench/python/compare-module-output.py [--count N] [--insights] BUILD [TITLES...]
  BUILD       the build folder (its python/ folder holds the module, quillora-cli lies in it)
  TITLES      files of titles (UTF-8); without them, N varied titles (scripts/varied-titles.py)
  --count     varied titles (default 100000)
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, "..", "..")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("titles", nargs="*")
    p.add_argument("--count", type=int, default=100000)
    p.add_argument("--insights", action="store_true")
    a = p.parse_args()
    sys.path.insert(0, os.path.join(a.build, "python"))
    import quillora

    cli = os.path.join(a.build, "quillora-cli")
    status = 0
    with tempfile.TemporaryDirectory() as work:
        files = a.titles
        if not files:
            files = [os.path.join(work, f"varied-{a.count}.txt")]
            with open(files[0], "wb") as f:
                subprocess.run([sys.executable, os.path.join(root, "scripts", "varied-titles.py"), str(a.count)],
                               stdout=f, check=True)
        env = dict(os.environ, QUILLORA_HOME=os.path.join(work, "home"))
        for path in files:
            with open(path, encoding="utf-8") as f:
                titles = [t for t in f.read().splitlines() if t.strip()]
            args = [cli, "analyze", "--format", "jsonl", "-j", "1"] + (["--insights"] if a.insights else [])
            lines = subprocess.run(args + [path], env=env, capture_output=True, check=True).stdout.splitlines()
            got = quillora.analyze(titles, insights=a.insights)
            bad = 0
            for g, line in zip(got, lines):
                e = json.loads(line)
                if g != e or list(g) != list(e) or [type(v) for v in g.values()] != [type(v) for v in e.values()]:
                    if bad < 3:
                        print(f"DIFFERENT: {g!r}\n     line: {e!r}")
                    bad += 1
            if len(got) != len(lines):
                print(f"DIFFERENT: {len(got)} dicts, {len(lines)} lines")
                bad += 1
            print(f"{'same' if bad == 0 else f'{bad} DIFFERENT'}: {os.path.basename(path)}, {len(titles)} titles")
            status |= bad != 0
    return status


if __name__ == "__main__":
    sys.exit(main())
