#pragma once
// The power words window's working copy of the list: the entries in the order shown, with the
// insertion rule, the edit check, removal, sorting and the entries a save writes. The duplicate
// checks look entries up in hash tables, so each costs the same for 100 entries or 100,000.

#include "common/Text.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillora {

class PowerWordList {
public:
    enum class EditResult { Accepted, Empty, Duplicate };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Text &at(std::size_t i) const { return entries_[i]; }
    const std::vector<Text> &entries() const { return entries_; }

    void clear();

    // The lines the insertion rule adds, in order: each line trimmed, skipped when it is empty or
    // exactly equal (letter case counts) to the trimmed text of an entry or of an earlier line.
    std::vector<Text> NewEntries(std::span<const Text> lines) const;
    std::vector<Text> NewEntries(std::span<const TextView> lines) const;
    // Appends entries that NewEntries returned for this list as it is now.
    void Append(std::vector<Text> entries);
    // NewEntries, then Append; returns how many were added.
    std::size_t Insert(std::span<const Text> lines);
    std::size_t Insert(std::span<const TextView> lines);

    // The edit check: a text that is empty after trimming is Empty; one whose trimmed text equals
    // that of another entry, the case of A to Z ignored, is Duplicate; both leave the list as it
    // was. Otherwise entry i takes text as typed (spaces kept) and the result is Accepted.
    // i == size() adds text as the first entry of an empty list.
    EditResult Edit(std::size_t i, TextView text);

    // Removes the entries at the given positions (any order; repeats and positions past the end
    // ignored).
    void RemoveAt(std::span<const std::size_t> positions);
    // The positions of the entries exactly equal to one of texts (untrimmed, letter case counts),
    // in order.
    std::vector<std::size_t> PositionsOf(std::span<const Text> texts) const;

    // Stable sort by the trimmed texts, letter case ignored, ascending or descending.
    void Sort(bool ascending);

    // The entries as a save writes them: trimmed, empty ones skipped, in order.
    std::vector<Text> SavedEntries() const;

private:
    template <class Line> std::vector<Text> newEntriesOf(std::span<const Line> lines) const;
    void addKeys(const Text &entry);
    void dropKeys(const Text &entry);
    void rebuildKeys();

    std::vector<Text> entries_;
    // The trimmed text of every entry (no two entries share one), and how many entries share
    // each trimmed text with A to Z lower-cased.
    std::unordered_set<Text> exact_;
    std::unordered_map<Text, std::uint32_t> folded_;
};

} // namespace quillora
