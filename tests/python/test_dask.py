"""Scoring text files on a local Dask cluster of two worker processes: the part files, in order,
hold the bytes quillora-cli writes for the concatenated input."""

import os
import subprocess
import tempfile
import unittest

from distributed import Client, LocalCluster

import quillora.dask

CLI = os.environ["QUILLORA_CLI"]


class DaskTest(unittest.TestCase):
    def test_parts_concatenate_to_the_command_lines_output(self):
        with tempfile.TemporaryDirectory() as work:
            inputs = []
            for k in range(3):
                path = os.path.join(work, f"titles-{k}.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write("".join(f"Title {k} number {i} wins a free holiday\n" for i in range(400)))
                inputs.append(path)
            with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
                    Client(cluster) as client:
                for fmt in ("csv", "jsonl"):
                    out = os.path.join(work, "out-" + fmt)
                    parts = quillora.dask.score_text_files(os.path.join(work, "titles-*.txt"), out, client,
                                                           format=fmt, blocksize=8000)
                    self.assertGreaterEqual(len(parts), 3)
                    got = b"".join(open(p, "rb").read() for p in parts)
                    env = dict(os.environ, QUILLORA_HOME=os.path.join(work, "home"))
                    expected = subprocess.run([CLI, "analyze", "--format", fmt, *inputs], capture_output=True,
                                              env=env, check=True).stdout
                    self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
