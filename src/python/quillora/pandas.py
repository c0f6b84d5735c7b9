"""Scores a column of titles in a pandas DataFrame (pandas is imported only here)."""

import pandas as _pd

from . import analyze as _analyze

#: The columns ``score`` returns, in order.
SCORE_COLUMNS = [
    "overall_score",
    "power_score",
    "length_score",
    "sentiment_score",
    "word_count",
    "char_count",
    "powerwords_count",
    "powerwords_found",
    "senti_polarity",
    "senti_value",
]


def score(df, column="title", *, power_words=None, jobs=1, data_folder=None):
    """Returns a DataFrame with the score columns of each title in ``df[column]``, index kept.

    Missing titles (NaN, None) are scored as empty titles. ``data_folder``: a
    ``quillora.DataFolder`` to score with instead of the carried data.
    """
    titles = ["" if t is None or (isinstance(t, float) and t != t) else str(t) for t in df[column]]
    scorer = data_folder.analyze if data_folder is not None else _analyze
    rows = scorer(titles, power_words=power_words, jobs=jobs)
    return _pd.DataFrame([{c: r[c] for c in SCORE_COLUMNS} for r in rows], index=df.index, columns=SCORE_COLUMNS)
