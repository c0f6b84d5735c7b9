/*
 * Keeps the ordered entries in step with two hash indexes: a set of trimmed texts and a count per
 * lower-cased text. Whatever adds, rewrites or removes an entry must update both; sorting only
 * reorders, so it leaves them alone. Bulk insertion and single edits use different indexes and so
 * different rules: "Zen" and "zen" can both be inserted, but an edit cannot turn another entry
 * into a second spelling of either.
 */
#include "powerwords/PowerWordList.h"

#include "common/TextRoutines.h"

#include <algorithm>
#include <numeric>

namespace quillora {
namespace {

Text FoldedKey(TextView entry)
{
    return AsciiLower(TrimView(entry));
}

Text SortKey(TextView entry)
{
    // Folds one UTF-16 unit at a time, so the key keeps its length.
    Text key(TrimView(entry));
    for (char16_t &c : key)
        c = UnicodeUpperChar(c);
    return key;
}

} // namespace

void PowerWordList::clear()
{
    entries_.clear();
    exact_.clear();
    folded_.clear();
}

template <class Line> std::vector<Text> PowerWordList::newEntriesOf(std::span<const Line> lines) const
{
    std::vector<Text> added;
    // Holds views into the caller's lines, which outlive the call. If the list has "zen", the
    // lines " zen", "Zen" and "Zen " add just one "Zen".
    std::unordered_set<TextView> seen; // the lines taken so far by this call
    for (const Line &line : lines) {
        const TextView e = TrimView(line);
        if (e.empty() || seen.contains(e) || exact_.contains(Text(e)))
            continue;
        seen.insert(e);
        added.emplace_back(e);
    }
    return added;
}

std::vector<Text> PowerWordList::NewEntries(std::span<const Text> lines) const
{
    return newEntriesOf(lines);
}

std::vector<Text> PowerWordList::NewEntries(std::span<const TextView> lines) const
{
    return newEntriesOf(lines);
}

// Does no duplicate check. Two entries with one trimmed text would share a single key in exact_,
// and removing either would drop it for both.
void PowerWordList::Append(std::vector<Text> entries)
{
    entries_.reserve(entries_.size() + entries.size());
    for (Text &e : entries) {
        // Keys are taken first, because the move below may leave e empty.
        addKeys(e);
        entries_.push_back(std::move(e));
    }
}

std::size_t PowerWordList::Insert(std::span<const Text> lines)
{
    std::vector<Text> added = NewEntries(lines);
    const std::size_t n = added.size();
    Append(std::move(added));
    return n;
}

std::size_t PowerWordList::Insert(std::span<const TextView> lines)
{
    std::vector<Text> added = NewEntries(lines);
    const std::size_t n = added.size();
    Append(std::move(added));
    return n;
}

PowerWordList::EditResult PowerWordList::Edit(std::size_t i, TextView text)
{
    if (TrimView(text).empty())
        return EditResult::Empty;
    const bool adding = i >= entries_.size();
    if (adding && !entries_.empty())
        return EditResult::Empty; // only the blank row of the empty list can take a new entry
    const Text key = FoldedKey(text);
    const auto found = folded_.find(key);
    const std::uint32_t same = found == folded_.end() ? 0 : found->second;
    // The entry's own key is discounted so that its case can change: "Zen" to "ZEN" gives same 1,
    // own 1 and passes. With "zen" also listed, same is 2 and the edit is a Duplicate.
    const std::uint32_t own = (!adding && FoldedKey(entries_[i]) == key) ? 1 : 0;
    if (same > own)
        return EditResult::Duplicate;
    if (adding) {
        entries_.emplace_back(text);
        addKeys(entries_.back());
    } else {
        // The old keys are computed from the old text, so they must go before it is overwritten.
        dropKeys(entries_[i]);
        entries_[i] = Text(text);
        addKeys(entries_[i]);
    }
    return EditResult::Accepted;
}

void PowerWordList::RemoveAt(std::span<const std::size_t> positions)
{
    // Marking first makes order and repeats irrelevant, and one pass then closes the gaps:
    // removing position 1 of four moves 2 to 1 and 3 to 2.
    std::vector<char> gone(entries_.size(), 0);
    for (const std::size_t p : positions)
        if (p < entries_.size())
            gone[p] = 1;
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (gone[i]) {
            dropKeys(entries_[i]);
        } else {
            if (out != i) // a string moved onto itself would be left empty
                entries_[out] = std::move(entries_[i]);
            ++out;
        }
    }
    entries_.resize(out);
}

std::vector<std::size_t> PowerWordList::PositionsOf(std::span<const Text> texts) const
{
    const std::unordered_set<TextView> wanted(texts.begin(), texts.end());
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (wanted.contains(entries_[i]))
            positions.push_back(i);
    return positions;
}

void PowerWordList::Sort(bool ascending)
{
    const std::size_t n = entries_.size();
    // Each key is built once rather than in every comparison. For "b", "A", "a" the ascending
    // order is 1, 2, 0 and the descending one 0, 1, 2.
    std::vector<Text> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = SortKey(entries_[i]);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Descending order uses the reversed relation, so equal keys keep their order either way.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
    std::vector<Text> sorted;
    sorted.reserve(n);
    for (const std::size_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
}

std::vector<Text> PowerWordList::SavedEntries() const
{
    std::vector<Text> saved;
    saved.reserve(entries_.size());
    for (const Text &e : entries_) {
        const TextView t = TrimView(e);
        if (!t.empty())
            saved.emplace_back(t);
    }
    return saved;
}

void PowerWordList::addKeys(const Text &entry)
{
    exact_.emplace(TrimView(entry));
    ++folded_[FoldedKey(entry)];
}

void PowerWordList::dropKeys(const Text &entry)
{
    exact_.erase(Text(TrimView(entry)));
    const auto it = folded_.find(FoldedKey(entry));
    // A count of 2 for "Zen" and "zen" falls to 1 and stays; at zero the key itself goes.
    if (it != folded_.end() && --it->second == 0)
        folded_.erase(it);
}

} // namespace quillora
