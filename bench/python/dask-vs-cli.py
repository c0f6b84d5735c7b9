#!/usr/bin/python3
"""Wall time of quillora.dask.score_text_files on a local cluster of worker processes against
quillora-cli analyze -j WORKERS on the same varied titles (CSV), the runs taking turns, the best
of each taken; the outputs must be equal. The cluster is started once and warmed by one run
first, as a long-lived cluster is.

Usage: bench/python/dask-vs-cli.py [--count N] [--runs R] [--workers W] [--blocksize B] BUILD
  --count      varied titles (default 1000000; scripts/varied-titles.py, seed 7)
  --runs       runs of each (default 3)
  --workers    worker processes of one thread, and the CLI's jobs (default 2)
  --blocksize  bytes of input per block (default: the module's)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, "..", "..")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--count", type=int, default=1000000)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--workers", type=int, default=2)
    p.add_argument("--blocksize", type=int, default=None)
    a = p.parse_args()
    sys.path.insert(0, os.path.join(a.build, "python"))
    os.environ["PYTHONPATH"] = os.path.join(a.build, "python") + os.pathsep + os.environ.get("PYTHONPATH", "")
    from distributed import Client, LocalCluster

    import quillora.dask

    cli = os.path.join(a.build, "quillora-cli")
    with tempfile.TemporaryDirectory() as work:
        titles = os.path.join(work, "titles.txt")
        generator = os.path.join(a.build, "bench", "quillora_varied_titles")
        with open(titles, "wb") as f:
            if os.access(generator, os.X_OK):
                subprocess.run([generator, str(a.count)], stdout=f, check=True)
            else:
                subprocess.run([sys.executable, os.path.join(root, "scripts", "varied-titles.py"), str(a.count)],
                               stdout=f, check=True)
        env = dict(os.environ, QUILLORA_HOME=os.path.join(work, "home"))
        out = os.path.join(work, "cli.csv")
        cmd = [cli, "analyze", "-j", str(a.workers), "-o", out, titles]
        kwargs = {} if a.blocksize is None else {"blocksize": a.blocksize}
        with LocalCluster(n_workers=a.workers, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            parts_dir = os.path.join(work, "parts")
            quillora.dask.score_text_files(titles, parts_dir, client, **kwargs)
            best_cli = best_dask = float("inf")
            for _ in range(a.runs):
                start = time.perf_counter()
                subprocess.run(cmd, env=env, check=True)
                best_cli = min(best_cli, time.perf_counter() - start)
                shutil.rmtree(parts_dir)
                start = time.perf_counter()
                parts = quillora.dask.score_text_files(titles, parts_dir, client, **kwargs)
                best_dask = min(best_dask, time.perf_counter() - start)
            with open(out, "rb") as f:
                expected = f.read()
            got = b"".join(open(part, "rb").read() for part in parts)
            if got != expected:
                sys.exit("the part files differ from the command-line tool's output")
        print(f"{a.count} titles: quillora-cli -j {a.workers} {best_cli:.3f} s, score_text_files on {a.workers} "
              f"workers ({len(parts)} parts) {best_dask:.3f} s, ratio {best_dask / best_cli:.2f}")


if __name__ == "__main__":
    main()
