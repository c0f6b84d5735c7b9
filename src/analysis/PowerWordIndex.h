#pragma once
// The power-word list as the scorer searches it: the distinct trimmed entries, each with the list
// position of its first line, found in a prepared title in one pass over its words. An entry
// stands only from the start of a word to the end of a word, so both are read as sequences of
// tokens (words and runs of spaces), and the entries form an Aho-Corasick automaton over tokens:
// the time grows with the title and the matches, not with the length of the entries.

#include "analysis/TextHashTable.h"
#include "common/Extended.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

class TitleWords;

class PowerWordIndex {
public:
    // The index of the list whose file holds bytes, read as the scorer reads it: decoded by the
    // power-word file's one rule (DecodePowerWordsFile), lines split at CR LF, CR or LF, each
    // trimmed.
    explicit PowerWordIndex(std::string_view bytes);

    // Appends to positions the list position of every entry found in the prepared title h (found
    // where h begins with the entry and a space, or holds a space, the entry and a space), once
    // for each distinct entry text, at its first line, in no particular order.
    void FindMatches(TextView h, std::vector<std::uint32_t> &positions) const;

    // FindMatches of the prepared title when it is the words of a table, lower-cased, each
    // followed by one space: a title whose lower-cased cleaning is words.plain lower-cased and
    // holds no full stop and no empty word.
    void FindMatchesOfWords(const TitleWords &words, std::vector<std::uint32_t> &positions) const;

    // Starts loading the token slot that the search of a word whose mixed hash (MixTextHash of
    // HashText) is mixed touches first.
    void prefetchToken(MixedHash mixed) const
    {
        PrefetchLine(&tokenSlots_[Spread(mixed.value) & (tokenSlots_.size() - 1)]);
    }

    // The mixing of a token's hash or an edge's key that picks its slot.
    static constexpr std::uint64_t Spread(std::uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return key;
    }

    // The trimmed text of the line at a position returned by FindMatches.
    TextView EntryAt(std::uint32_t position) const;

    // Number of lines of the list.
    std::size_t LineCount() const { return lineCount_; }

private:
    struct Entry {
        Text text;
        std::uint32_t position = 0; // first line holding this text
    };
    struct State {
        std::uint32_t fail = 0;       // longest proper suffix that is also a state
        std::uint32_t output = kNone; // nearest state on the fail chain (itself excluded) ending an entry
        std::uint32_t entry = kNone;  // the entry ending here
    };
    // Open-addressing hash tables: token text -> token id, and (state, token) -> next state.
    struct TokenSlot {
        std::uint64_t hash = 0;      // MixTextHash of the token's HashText
        std::uint32_t token = kNone; // kNone: empty
    };
    struct EdgeSlot {
        std::uint64_t key = 0; // state << 32 | token, +1 so that 0 marks an empty slot
        std::uint32_t next = 0;
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // hash: MixTextHash of the token's HashText.
    std::uint32_t AddToken(TextView token, std::uint64_t hash);
    std::uint32_t FindToken(TextView token, std::uint64_t hash) const;
    // The state after from on token, created when missing (with its parent and token noted).
    std::uint32_t AddEdge(std::uint32_t from, std::uint32_t token);
    std::uint32_t FindEdge(std::uint32_t from, std::uint32_t token) const;
    // The state after state on token, through the fail links; the root for a token no entry
    // holds (kNone).
    std::uint32_t Advance(std::uint32_t state, std::uint32_t token) const;
    // Adds the positions of the entries that end at state, each the first time in a search
    // (visited marks the states already reported).
    template <class Visited>
    void AddEntriesEndingAt(std::uint32_t state, Visited &visited, std::vector<std::uint32_t> &positions) const;
    // The fail and output links, once every entry is in.
    void LinkStates(const std::vector<std::uint32_t> &parent, const std::vector<std::uint32_t> &tokenOf,
                    const std::vector<std::uint32_t> &depth);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> entryOfPosition_; // position -> entry index, kNone for non-first lines
    std::vector<State> states_;                  // states_[0]: the root
    Text tokenText_;                             // every token's characters, one after another
    std::vector<std::uint32_t> tokenStart_;      // token id -> offset in tokenText_; one more at the end
    std::vector<TokenSlot> tokenSlots_;
    std::vector<EdgeSlot> edgeSlots_;
    std::uint32_t singleSpace_ = kNone;          // the token of one space
    std::optional<std::uint32_t> blankPosition_; // first line that is empty after trimming
    std::size_t lineCount_ = 0;
};

// The power score of title hd against an index already built, as GetPowerScore computes it.
Extended GetPowerScoreWithIndex(TextView hd, Text &extra_data, const PowerWordIndex &index);

} // namespace quillora
