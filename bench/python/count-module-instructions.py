#!/usr/bin/python3
"""Instructions per title of quillora.analyze (dicts built), counted by callgrind as
scripts/count-instructions.sh counts the CLI: the call over N varied titles minus the call over the
first of them, divided by N - 1, so that the loading of the data is left out. Only the call is
counted: not the start-up, the reading of the titles or the freeing of the dicts.

Usage: bench/python/count-module-instructions.py [--count N] [--jobs J] [--insights] BUILD
  BUILD       the build folder (its python/ folder holds the module)
  --count     varied titles (default 10000; scripts/varied-titles.py, seed 7)
  --annotate  also print callgrind_annotate's top functions of the run over all titles
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, "..", "..")

RUN = """
import sys
sys.path.insert(0, {python!r})
import quillora
with open({titles!r}, encoding="utf-8") as f:
    titles = f.read().splitlines()
rows = quillora.analyze(titles, insights={insights}, jobs={jobs})
"""


def instructions(work, build, titles, insights, jobs, name):
    script = os.path.join(work, name + ".py")
    with open(script, "w") as f:
        f.write(RUN.format(python=os.path.join(os.path.abspath(build), "python"), titles=titles,
                           insights=insights, jobs=jobs))
    out = os.path.join(work, name + ".callgrind")
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                          "--toggle-collect=(anonymous namespace)::Analyze(*", sys.executable, script],
                         capture_output=True, text=True, env=dict(os.environ, QUILLORA_HOME=os.path.join(work, "home")))
    if run.returncode != 0:
        sys.exit(run.stderr)
    m = re.search(r"Collected : (\d+)", run.stderr)
    return int(m.group(1)), out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--count", type=int, default=10000)
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--insights", action="store_true")
    p.add_argument("--annotate", action="store_true")
    a = p.parse_args()
    with tempfile.TemporaryDirectory() as work:
        many = os.path.join(work, "many.txt")
        one = os.path.join(work, "one.txt")
        with open(many, "wb") as f:
            subprocess.run([sys.executable, os.path.join(root, "scripts", "varied-titles.py"), str(a.count)],
                           stdout=f, check=True)
        with open(many, encoding="utf-8") as f:
            first = f.readline()
        with open(one, "w", encoding="utf-8") as f:
            f.write(first)
        all_titles, profile = instructions(work, a.build, many, a.insights, a.jobs, "many")
        first_title, _ = instructions(work, a.build, one, a.insights, a.jobs, "one")
        print(f"quillora.analyze, {a.count} varied titles, jobs={a.jobs}{', insights' if a.insights else ''}: "
              f"{(all_titles - first_title) / (a.count - 1):,.0f} instructions per title")
        if a.annotate:
            subprocess.run(["callgrind_annotate", "--inclusive=no", profile])


if __name__ == "__main__":
    main()
