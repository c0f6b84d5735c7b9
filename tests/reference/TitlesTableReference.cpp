/*
 * Sorts title rows and matches titles against wildcard patterns by the most direct method. Sorting
 * derives one key per row, orders the keys with their rows attached and moves the rows back.
 * Searching reduces the title cell to plain trimmed text and hands it to a recursive matcher.
 */
#include "reference/TitlesTableReference.h"

#include "analysis/TextCleaning.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <optional>

namespace quillora::reference {
namespace {

QString AsQString(TextView s)
{
    return QString(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size()));
}

// Either number is set and text stays empty, or number is empty and text decides the order.
struct SortKey {
    std::optional<Extended> number;
    QString text;
};

SortKey KeyOf(TextView cell, int column)
{
    SortKey key;
    // Columns 0 to 2 are compared as text even when they hold digits, so there 10 comes before 9;
    // from column 3 on, 9 comes before 10.
    if (column >= 3)
        key.number = ParseFixedNumber(TrimView(cell));
    if (!key.number)
        key.text = AsQString(StripHTML(cell)).toCaseFolded();
    return key;
}

bool KeyLess(const SortKey &a, const SortKey &b)
{
    if (a.number && b.number)
        return *a.number < *b.number;
    // Exactly one side is a number here, and it goes first.
    if (a.number.has_value() != b.number.has_value())
        return a.number.has_value();
    return a.text < b.text;
}

// The pattern against the text, one character at a time, trying every length a '*' may take.
bool Matches(const QString &pattern, qsizetype p, const QString &text, qsizetype t)
{
    // The pattern must cover the whole text: win does not match Win now, but win* does.
    if (p == pattern.size())
        return t == text.size();
    if (pattern[p] == u'*') {
        // Starting at t lets the star take nothing, and running up to size() lets it take the
        // rest. For a*c against abc, k = 1 fails on b and k = 2 succeeds.
        for (qsizetype k = t; k <= text.size(); ++k)
            if (Matches(pattern, p + 1, text, k))
                return true;
        return false;
    }
    // Checked after the star, which may still match an empty rest, and before text[t] is read.
    if (t == text.size())
        return false;
    if (pattern[p] != u'?' && pattern[p].toCaseFolded() != text[t].toCaseFolded())
        return false;
    return Matches(pattern, p + 1, text, t + 1);
}

} // namespace

void SortTitleRows(std::vector<TitleRow> &rows, int column, bool ascending)
{
    std::vector<std::pair<SortKey, TitleRow>> keyed;
    // KeyOf returns its key by value before emplace_back moves the row, so the key is read from an
    // intact cell.
    for (TitleRow &row : rows)
        keyed.emplace_back(KeyOf(row[std::size_t(column)], column), std::move(row));
    // Descending swaps the arguments instead of negating the result; negation would call equal
    // rows less than each other and break the ordering stable_sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? KeyLess(a.first, b.first) : KeyLess(b.first, a.first);
    });
    rows.clear();
    for (auto &[key, row] : keyed)
        rows.push_back(std::move(row));
}

bool TitleMatches(const QString &pattern, TextView titleCell)
{
    if (pattern.isEmpty())
        return true;
    const Text title = Trim(StripHTML(titleCell));
    return Matches(pattern, 0, AsQString(title), 0);
}

} // namespace quillora::reference
