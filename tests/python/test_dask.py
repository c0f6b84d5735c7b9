"""Scoring text files on a local Dask cluster of two worker processes: the part files, written by
the workers, hold in order the bytes quillora-cli writes for the same files; a file that cannot
be scored stops the call with the tool's own message and leaves no part file."""

import glob
import os
import subprocess
import tempfile
import unittest

from distributed import Client, LocalCluster

import quillora.dask

CLI = os.environ["QUILLORA_CLI"]


def titles(k, n):
    return "".join(f"Title {k} number {i} wins a free holiday\n" for i in range(n))


# Files of named cases, each cut into several blocks: the encodings the tool reads by its rule for
# a whole file, whatever a single block of it shows.
INPUTS = {
    "plain": titles(0, 400).encode(),
    "crlf-and-cr": titles(1, 150).replace("\n", "\r\n").encode() + titles(2, 150).replace("\n", "\r").encode(),
    # Valid UTF-8 early, a Windows-1252 byte late: the whole file is Windows-1252.
    "cp1252-late": "Naïve café wins\n".encode() + titles(3, 400).encode() + b"Caf\xe9 at the end\n",
    # A UTF-8 mark, then a malformed byte in a later block: UTF-8 throughout.
    "utf8-mark": b"\xef\xbb\xbf" + "Ünïcödé first\n".encode() + titles(4, 400).encode() + b"bad \xff byte\n",
    "utf16-mark": "\ufeff".encode("utf-16-le") + ("Ünïcödé\n" + titles(5, 300)).encode("utf-16-le"),
    "blank-lines": b"\n\n  \n" + titles(6, 320).encode() + b"\n \t\n",
}


class DaskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
        cls.client = Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def cli(self, work, fmt, inputs):
        env = dict(os.environ, QUILLORA_HOME=os.path.join(work, "home"))
        return subprocess.run([CLI, "analyze", "--format", fmt, *inputs], capture_output=True, env=env)

    def test_parts_concatenate_to_the_command_lines_output(self):
        with tempfile.TemporaryDirectory() as work:
            inputs = []
            for k, (name, data) in enumerate(INPUTS.items()):
                path = os.path.join(work, f"titles-{k}-{name}.txt")
                with open(path, "wb") as f:
                    f.write(data)
                inputs.append(path)
            for fmt in ("csv", "jsonl"):
                with self.subTest(format=fmt):
                    out = os.path.join(work, "out-" + fmt)
                    parts = quillora.dask.score_text_files(os.path.join(work, "titles-*.txt"), out, self.client,
                                                           format=fmt, blocksize=6000)
                    self.assertGreaterEqual(len(parts), 2 * len(INPUTS))
                    self.assertEqual(sorted(os.listdir(out)), sorted(os.path.basename(p) for p in parts))
                    got = b"".join(open(p, "rb").read() for p in parts)
                    self.assertEqual(got, self.cli(work, fmt, inputs).stdout)

    def test_a_failing_block_names_its_file_and_line(self):
        cases = {
            # The long title lies in a later block of its file, after blank lines.
            "too-long": (ValueError, titles(7, 300).encode() + b"\n\r\n" + b"x" * ((1 << 20) + 1) + b"\n"),
            "zero": (OSError, titles(8, 300).encode() + b"a zero \x00 here\n"),
        }
        for name, (error, data) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                good = os.path.join(work, "a-good.txt")
                bad = os.path.join(work, f"b-{name}.txt")
                with open(good, "w") as f:
                    f.write(titles(9, 300))
                with open(bad, "wb") as f:
                    f.write(data)
                out = os.path.join(work, "out")
                with self.assertRaises(error) as e:
                    quillora.dask.score_text_files(os.path.join(work, "*.txt"), out, self.client, blocksize=6000)
                expected = self.cli(work, "csv", [good, bad]).stderr.decode().strip()
                self.assertEqual("quillora-cli: " + str(e.exception), expected)
                self.assertEqual(glob.glob(os.path.join(out, "*")) + glob.glob(os.path.join(out, ".*")), [])


if __name__ == "__main__":
    unittest.main()
