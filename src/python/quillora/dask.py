"""Scores text files of titles on a Dask cluster.

``score_text_files`` cuts the files into blocks at line feeds (``dask.bytes.read_bytes``, the
reader under ``dask.bag.read_text``), and each worker scores its blocks with the module and writes
their part files into the output folder itself, each atomically. The part files, concatenated in
order, hold the bytes ``quillora-cli analyze`` writes for the files given in that order.

The blocks are read as bytes rather than as lines of text so that each file is decoded by the
program's rule for a text file (a byte-order mark, else UTF-8 when the whole file is valid UTF-8,
else Windows-1252) and a problem is named by its file and line, as the command-line tool names it.
"""

import os as _os
import socket as _socket
import uuid as _uuid

import dask as _dask
from dask.bytes import read_bytes as _read_bytes

from . import _quillora

_SUFFIX = {"csv": "csv", "txt": "txt", "text": "txt", "jsonl": "jsonl"}
# The largest file the command-line tool reads; a UTF-16 file is read whole.
_MAX_INPUT_BYTES = 1 << 30
# Blocks of about this size by default: enough of them for the workers to share, each scored in a
# few seconds.
DEFAULT_BLOCKSIZE = 4 << 20


def _write_part(path, score):
    """Writes the part file at path from score(write) atomically: into a temporary file of this
    host, process and call beside it, flushed, then renamed over it. Nothing is left when score
    returns a report that was not scored or raises."""
    folder, base = _os.path.split(path)
    tmp = _os.path.join(folder, f".{base}.{_socket.gethostname()}-{_os.getpid()}-{_uuid.uuid4().hex}.tmp")
    try:
        with open(tmp, "wb") as f:
            report = score(f.write)
            if report["scored"]:
                f.flush()
                _os.fsync(f.fileno())
        if report["scored"]:
            _os.replace(tmp, path)
            return report
    except BaseException:
        _remove(tmp)
        raise
    _remove(tmp)
    return report


def _remove(path):
    try:
        _os.remove(path)
    except FileNotFoundError:
        pass


def _score_block(data, name, at_start, part, heading, fmt, encoding=None):
    return _write_part(part, lambda write: _quillora.score_file_block(
        data, write, name=name, at_start=at_start, encoding=encoding, format=fmt, heading=heading))


def _score_whole_file(name, parts, heading, fmt):
    """Scores a file read whole (UTF-16, whose line feeds a cut at bytes does not find) into the
    first of its parts; the others are left empty."""
    import fsspec

    with fsspec.open(name, "rb") as f:
        data = f.read(_MAX_INPUT_BYTES + 1)
    if len(data) > _MAX_INPUT_BYTES:
        raise OSError(f'Cannot open file "{name}". File too large')
    report = _write_part(parts[0], lambda write: _quillora.score_file_block(
        data, write, name=name, at_start=True, cut=False, format=fmt, heading=heading))
    if report["scored"]:
        for part in parts[1:]:
            _write_part(part, lambda write: {"scored": True})
    return report


def _compute(client, tasks):
    if not tasks:
        return []
    if client is not None:
        return client.gather(client.compute(tasks))
    return list(_dask.compute(*tasks))


def _file_encoding(reports):
    """The encoding the command-line tool reads a whole file with, from the reports of its blocks:
    None when every block is ASCII (it reads alike in any)."""
    mark = reports[0]["mark"]
    if mark is not None:
        return mark
    if any(not r["valid_utf8"] for r in reports):
        return "cp1252"
    if any(not r["ascii"] for r in reports):
        return "utf-8"
    return None


def score_text_files(pattern, output, client=None, *, format="csv", blocksize=DEFAULT_BLOCKSIZE):
    """Scores the titles of the files matching ``pattern`` (one per line) into part files.

    ``output``: a folder (made when missing), which every worker can write to; part files
    ``part-00000.<format>`` … are written there, one per block of the input, the heading in the
    first. ``client``: a ``distributed.Client`` (the default scheduler when None). ``format``:
    csv, txt or jsonl. ``blocksize``: bytes of input per block (None: one block per file).
    Returns the part files' paths in order (part files of an earlier call numbered beyond them
    are left as they are).

    A file that cannot be scored raises with the command-line tool's message: ValueError for a
    title longer than it takes (``Line N of "file" holds a title longer than …``), OSError for a
    file that is not text or cannot be read. No part file of the call is left then.
    """
    if format not in _SUFFIX:
        raise ValueError(f"format must be csv, txt or jsonl, not {format!r}")
    fmt = "txt" if format == "text" else format
    _, files, names = _read_bytes(pattern, delimiter=b"\n", blocksize=blocksize, sample=False, include_path=True)
    _os.makedirs(output, exist_ok=True)
    output = _os.path.abspath(output)

    def part_path(i):
        return _os.path.join(output, f"part-{i:05d}.{_SUFFIX[format]}")

    # (file, block) of every part, in order.
    places = [(k, j) for k, blocks in enumerate(files) for j in range(len(blocks))]
    paths = [part_path(i) for i in range(len(places))]
    first = {place: i for i, place in enumerate(places)}
    tasks = [_dask.delayed(_score_block)(files[k][j], names[k], j == 0, paths[i], i == 0, fmt)
             for i, (k, j) in enumerate(places)]
    if not tasks:
        # No titles at all: the output is the heading alone.
        paths = [part_path(0)]
        tasks = [_dask.delayed(_score_block)(b"", pattern, True, paths[0], True, fmt)]
        places = [(None, 0)]
    try:
        reports = _compute(client, tasks)
        # Blocks read otherwise than their whole file reads: scored again with its encoding.
        again = []
        for k, blocks in enumerate(files):
            if not blocks:
                continue
            mine = [first[(k, j)] for j in range(len(blocks))]
            encoding = _file_encoding([reports[i] for i in mine])
            if encoding in ("utf-16-le", "utf-16-be"):
                again.append(([mine[0]], _dask.delayed(_score_whole_file)(names[k], [paths[i] for i in mine],
                                                                         mine[0] == 0, fmt)))
                for i in mine[1:]:
                    reports[i] = dict(reports[i], problem="", lines=0)
                continue
            for j, i in enumerate(mine):
                r = reports[i]
                if encoding is not None and not r["ascii"] and r["encoding"] != encoding:
                    again.append(([i], _dask.delayed(_score_block)(files[k][j], names[k], j == 0, paths[i], i == 0,
                                                                  fmt, encoding)))
        for (where, _), report in zip(again, _compute(client, [t for _, t in again])):
            reports[where[0]] = report
        _raise_first_problem(places, names, reports)
    except BaseException:
        for path in paths:
            _remove(path)
        raise
    return paths


def _raise_first_problem(places, names, reports):
    lines_before = 0
    for i, ((k, j), r) in enumerate(zip(places, reports)):
        if j == 0:
            lines_before = 0
        if r["problem"]:
            if r["problem_line"]:
                raise ValueError(_quillora.title_too_long_message(names[k], lines_before + r["problem_line"]))
            raise OSError(r["problem"])
        lines_before += r["lines"]
