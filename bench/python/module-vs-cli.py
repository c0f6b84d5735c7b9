#!/usr/bin/python3
"""Wall time of quillora.analyze (dicts built) against quillora-cli analyze on the same varied
titles, the runs taking turns, the best of each taken; prints the ratios of the wall times and of
the CPU times (user + system; steadier on a loaded machine).

Usage: bench/python/module-vs-cli.py [--count N] [--runs R] [--jobs J] [--format F] BUILD
  BUILD     the build folder (its python/ folder holds the module, quillora-cli lies in it)
  --count   varied titles (default 100000; scripts/varied-titles.py, seed 7)
  --runs    runs of each (default 5)
  --jobs    jobs of both (default 1)
  --format  the CLI's output format, written to a file (default jsonl; csv also)
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, "..", "..")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--count", type=int, default=100000)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--format", default="jsonl")
    a = p.parse_args()
    sys.path.insert(0, os.path.join(a.build, "python"))
    import quillora

    cli = os.path.join(a.build, "quillora-cli")
    with tempfile.TemporaryDirectory() as work:
        titles_path = os.path.join(work, "titles.txt")
        with open(titles_path, "wb") as f:
            subprocess.run([sys.executable, os.path.join(root, "scripts", "varied-titles.py"), str(a.count)],
                           stdout=f, check=True)
        with open(titles_path, encoding="utf-8") as f:
            titles = f.read().splitlines()
        env = dict(os.environ, QUILLORA_HOME=os.path.join(work, "home"))
        out = os.path.join(work, "out")
        cmd = [cli, "analyze", "-j", str(a.jobs), "--format", a.format, "-o", out, titles_path]
        subprocess.run(cmd, env=env, check=True)  # the data folder written once
        quillora.analyze(titles[:10])  # the carried data read once
        best_cli = best_module = cpu_cli = cpu_module = float("inf")

        def children_cpu():
            r = resource.getrusage(resource.RUSAGE_CHILDREN)
            return r.ru_utime + r.ru_stime

        for _ in range(a.runs):
            start, cpu = time.perf_counter(), children_cpu()
            subprocess.run(cmd, env=env, check=True)
            best_cli = min(best_cli, time.perf_counter() - start)
            cpu_cli = min(cpu_cli, children_cpu() - cpu)
            start, cpu = time.perf_counter(), time.process_time()
            rows = quillora.analyze(titles, jobs=a.jobs)
            best_module = min(best_module, time.perf_counter() - start)
            cpu_module = min(cpu_module, time.process_time() - cpu)
            del rows
        print(f"{a.count} titles, -j {a.jobs}: quillora-cli --format {a.format} {best_cli:.3f} s "
              f"(CPU {cpu_cli:.3f} s), quillora.analyze {best_module:.3f} s (CPU {cpu_module:.3f} s); "
              f"ratio {best_module / best_cli:.2f} (CPU {cpu_module / cpu_cli:.2f})")


if __name__ == "__main__":
    main()
