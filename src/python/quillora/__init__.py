"""Quillora: scores headlines and titles for their pull on readers.

The same engine as the desktop program and ``quillora-cli``: ``analyze`` returns, for each title,
the fields of a JSON line of ``quillora-cli analyze --format jsonl`` with the same values and types.
By default the data the program carries is used, in memory, and nothing is written;
``DataFolder(path)`` uses a data folder's edited power-word list, lexicons and thesaurus.

    >>> import quillora
    >>> quillora.analyze_one("Win a free holiday")["overall_score"]
    48.25

``quillora.pandas.score`` scores a column of a pandas frame; ``quillora.dask.score_text_files``
scores text files on a Dask cluster.
"""

from ._quillora import DataFolder, analyze, analyze_one, format_lines, suggest, synonyms

__all__ = ["DataFolder", "analyze", "analyze_one", "format_lines", "suggest", "synonyms"]
