"""Scores text files of titles on a Dask cluster.

``score_text_files`` reads the files with ``dask.bag.read_text``, scores each partition with the
module on the workers, and writes one part file per partition. The part files, concatenated in
order, hold the bytes ``quillora-cli analyze`` writes for the concatenated input.
"""

import os as _os

import dask.bag as _bag

from . import format_lines as _format_lines

_SUFFIX = {"csv": "csv", "txt": "txt", "text": "txt", "jsonl": "jsonl"}


def _titles(lines):
    # The command-line tool's rule: lines split at CR LF, CR or LF, trimmed (codes up to 32),
    # blank ones skipped.
    out = []
    for line in lines:
        for piece in line.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
            t = piece.strip("".join(chr(c) for c in range(33)))
            if t:
                out.append(t)
    return out


def _score_partition(lines, fmt, heading, origin):
    try:
        return [_format_lines(_titles(lines), format=fmt, heading=heading)]
    except Exception as e:  # the partition's file is named with the reason
        raise type(e)(f"{origin}: {e}") from e


def score_text_files(pattern, output, client=None, *, format="csv", blocksize=None):
    """Scores the titles of the files matching ``pattern`` (one per line) into part files.

    ``output``: a folder; part files ``part-00000.<format>`` … are written there. ``client``: a
    ``distributed.Client`` (the default scheduler when None). Returns the part files' paths in order.
    A partition that fails raises with its file named.
    """
    if format not in _SUFFIX:
        raise ValueError(f"format must be csv, txt or jsonl, not {format!r}")
    fmt = "txt" if format == "text" else format
    bag = _bag.read_text(pattern, blocksize=blocksize, include_path=True, linedelimiter="\n")
    _os.makedirs(output, exist_ok=True)
    parts = bag.to_delayed()
    from dask import delayed

    def one(part, index):
        lines = [line for line, _ in part]
        origin = part[0][1] if part else pattern
        return _score_partition(lines, fmt, index == 0, origin)[0]

    texts = [delayed(one)(p, i) for i, p in enumerate(parts)]
    compute = client.compute if client is not None else None
    if compute is not None:
        results = client.gather(client.compute(texts))
    else:
        import dask

        results = dask.compute(*texts)
    paths = []
    for i, text in enumerate(results):
        path = _os.path.join(output, f"part-{i:05d}.{_SUFFIX[format]}")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(text)
        _os.replace(tmp, path)
        paths.append(path)
    return paths
