#include "analysis/PowerWordIndex.h"

#include "analysis/TextHashTable.h"
#include "analysis/TitleWords.h"
#include "common/Codecs.h"
#include "powerwords/PowerWordStore.h"

#include <algorithm>
#include <bit>

namespace quillora {
namespace {

// The tables are kept at most half full.
constexpr std::size_t kSlotsPerKey = 2;

// Tokens are hashed as HashText hashes them, so that words hashed for the lexicons are looked up
// here without hashing them again.
constexpr std::uint64_t kHashBasis = 0;
constexpr std::uint64_t Step(std::uint64_t hash, char16_t c)
{
    return HashStep(hash, c);
}

std::size_t TableSize(std::size_t keys)
{
    return std::bit_ceil(std::max<std::size_t>(16, keys * kSlotsPerKey));
}

// The end of the token that starts at i: a run of spaces, or a run of other characters (a word);
// hash receives the hash of its characters.
std::size_t TokenEnd(TextView s, std::size_t i, std::uint64_t &hash)
{
    std::uint64_t h = kHashBasis;
    const std::size_t n = s.size();
    std::size_t j = i;
    if (s[i] == u' ') {
        for (; j < n && s[j] == u' '; ++j)
            h = Step(h, u' ');
    } else {
        for (; j < n && s[j] != u' '; ++j)
            h = Step(h, s[j]);
    }
    hash = h;
    return j;
}

// TokenEnd for a word in a text that ends with a space, which stops the word's loop without a
// test of the end.
std::size_t WordEndBeforeSpace(TextView s, std::size_t i, std::uint64_t &hash)
{
    std::uint64_t h = kHashBasis;
    const char16_t *const text = s.data();
    std::size_t j = i;
    for (; text[j] != u' '; ++j)
        h = Step(h, text[j]);
    hash = h;
    return j;
}

// Per-thread marks of the states whose output chain was already reported in the current call: an
// entry is found once however many runs of the title equal it, and a chain is walked once.
struct VisitedStates {
    std::vector<std::uint32_t> stamp;
    std::uint32_t call = 0;

    void Begin(std::size_t states)
    {
        if (stamp.size() < states)
            stamp.resize(states, 0);
        if (++call == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            call = 1;
        }
    }
    // True the first time in this call.
    bool Visit(std::uint32_t state)
    {
        if (stamp[state] == call)
            return false;
        stamp[state] = call;
        return true;
    }
};

thread_local VisitedStates tVisited;

} // namespace

PowerWordIndex::PowerWordIndex(std::string_view bytes)
{
    const Text decoded = DecodePowerWordsFile(bytes).text;
    const std::vector<TextView> lines = SplitLineViews(decoded);
    lineCount_ = lines.size();
    entryOfPosition_.assign(lineCount_, kNone);

    // The tables grow with the distinct tokens and edges, not with the tokens of the lines: a list
    // of long phrases that share their words stays small.
    tokenSlots_.assign(TableSize(0), TokenSlot{});
    edgeSlots_.assign(TableSize(0), EdgeSlot{});
    tokenStart_.push_back(0);
    states_.emplace_back();
    std::vector<std::uint32_t> parent{0}, tokenOf{kNone}, depth{0};

    // A text already listed keeps its first line: later copies can never add to the found text.
    for (std::size_t pos = 0; pos < lines.size(); ++pos) {
        const TextView e = TrimView(lines[pos]);
        if (e.empty()) {
            if (!blankPosition_)
                blankPosition_ = std::uint32_t(pos);
            continue;
        }
        std::uint32_t state = 0;
        for (std::size_t i = 0; i < e.size();) {
            std::uint64_t hash = 0;
            const std::size_t j = TokenEnd(e, i, hash);
            const std::uint32_t token = AddToken(e.substr(i, j - i), MixTextHash(hash));
            const std::uint32_t next = AddEdge(state, token);
            if (next == parent.size()) {
                parent.push_back(state);
                tokenOf.push_back(token);
                depth.push_back(depth[state] + 1);
            }
            state = next;
            i = j;
        }
        if (states_[state].entry == kNone) {
            states_[state].entry = std::uint32_t(entries_.size());
            entries_.push_back(Entry{Text(e), std::uint32_t(pos)});
        }
        entryOfPosition_[pos] = states_[state].entry;
    }
    LinkStates(parent, tokenOf, depth);
    std::uint64_t hash = 0;
    TokenEnd(u" ", 0, hash);
    singleSpace_ = FindToken(u" ", MixTextHash(hash));
}

std::uint32_t PowerWordIndex::AddToken(TextView token, std::uint64_t hash)
{
    if ((tokenStart_.size() + 1) * kSlotsPerKey > tokenSlots_.size()) {
        std::vector<TokenSlot> old(TableSize(tokenStart_.size() + 1), TokenSlot{});
        old.swap(tokenSlots_);
        for (const TokenSlot &slot : old) {
            if (slot.token == kNone)
                continue;
            std::uint64_t i = Spread(slot.hash) & (tokenSlots_.size() - 1);
            while (tokenSlots_[i].token != kNone)
                i = (i + 1) & (tokenSlots_.size() - 1);
            tokenSlots_[i] = slot;
        }
    }
    for (std::uint64_t i = Spread(hash) & (tokenSlots_.size() - 1);; i = (i + 1) & (tokenSlots_.size() - 1)) {
        TokenSlot &slot = tokenSlots_[i];
        if (slot.token == kNone) {
            slot.hash = hash;
            slot.token = std::uint32_t(tokenStart_.size() - 1);
            tokenText_ += token;
            tokenStart_.push_back(std::uint32_t(tokenText_.size()));
            return slot.token;
        }
        if (slot.hash == hash &&
            TextView(tokenText_)
                    .substr(tokenStart_[slot.token], tokenStart_[slot.token + 1] - tokenStart_[slot.token]) == token)
            return slot.token;
    }
}

std::uint32_t PowerWordIndex::FindToken(TextView token, std::uint64_t hash) const
{
    for (std::uint64_t i = Spread(hash) & (tokenSlots_.size() - 1);; i = (i + 1) & (tokenSlots_.size() - 1)) {
        const TokenSlot &slot = tokenSlots_[i];
        if (slot.token == kNone)
            return kNone;
        if (slot.hash == hash &&
            TextView(tokenText_)
                    .substr(tokenStart_[slot.token], tokenStart_[slot.token + 1] - tokenStart_[slot.token]) == token)
            return slot.token;
    }
}

std::uint32_t PowerWordIndex::AddEdge(std::uint32_t from, std::uint32_t token)
{
    // Every state but the root is the end of one edge.
    if ((states_.size() + 1) * kSlotsPerKey > edgeSlots_.size()) {
        std::vector<EdgeSlot> old(TableSize(states_.size() + 1), EdgeSlot{});
        old.swap(edgeSlots_);
        for (const EdgeSlot &slot : old) {
            if (slot.key == 0)
                continue;
            std::uint64_t i = Spread(slot.key) & (edgeSlots_.size() - 1);
            while (edgeSlots_[i].key != 0)
                i = (i + 1) & (edgeSlots_.size() - 1);
            edgeSlots_[i] = slot;
        }
    }
    const std::uint64_t key = ((std::uint64_t(from) << 32) | token) + 1;
    for (std::uint64_t i = Spread(key) & (edgeSlots_.size() - 1);; i = (i + 1) & (edgeSlots_.size() - 1)) {
        EdgeSlot &slot = edgeSlots_[i];
        if (slot.key == key)
            return slot.next;
        if (slot.key == 0) {
            slot.key = key;
            slot.next = std::uint32_t(states_.size());
            states_.emplace_back();
            return slot.next;
        }
    }
}

std::uint32_t PowerWordIndex::FindEdge(std::uint32_t from, std::uint32_t token) const
{
    const std::uint64_t key = ((std::uint64_t(from) << 32) | token) + 1;
    for (std::uint64_t i = Spread(key) & (edgeSlots_.size() - 1);; i = (i + 1) & (edgeSlots_.size() - 1)) {
        const EdgeSlot &slot = edgeSlots_[i];
        if (slot.key == key)
            return slot.next;
        if (slot.key == 0)
            return kNone;
    }
}

void PowerWordIndex::LinkStates(const std::vector<std::uint32_t> &parent, const std::vector<std::uint32_t> &tokenOf,
                                const std::vector<std::uint32_t> &depth)
{
    // A state's links depend only on shallower states: they are set in order of depth.
    const std::uint32_t deepest = *std::max_element(depth.begin(), depth.end());
    std::vector<std::uint32_t> firstOfDepth(deepest + 2, 0);
    for (const std::uint32_t d : depth)
        ++firstOfDepth[d + 1];
    for (std::size_t d = 1; d < firstOfDepth.size(); ++d)
        firstOfDepth[d] += firstOfDepth[d - 1];
    std::vector<std::uint32_t> byDepth(states_.size());
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        byDepth[firstOfDepth[depth[s]]++] = s;

    for (const std::uint32_t s : byDepth) {
        if (s == 0)
            continue;
        State &state = states_[s];
        std::uint32_t fail = 0;
        if (parent[s] != 0) {
            for (std::uint32_t f = states_[parent[s]].fail;; f = states_[f].fail) {
                if (const std::uint32_t next = FindEdge(f, tokenOf[s]); next != kNone) {
                    fail = next;
                    break;
                }
                if (f == 0)
                    break;
            }
        }
        state.fail = fail;
        state.output = states_[fail].entry != kNone ? fail : states_[fail].output;
    }
}

inline std::uint32_t PowerWordIndex::Advance(std::uint32_t state, std::uint32_t token) const
{
    if (token == kNone)
        return 0; // no entry holds this token
    for (;;) {
        if (const std::uint32_t next = FindEdge(state, token); next != kNone)
            return next;
        if (state == 0)
            return 0;
        state = states_[state].fail;
    }
}

template <class Visited>
void PowerWordIndex::AddEntriesEndingAt(std::uint32_t state, Visited &visited,
                                        std::vector<std::uint32_t> &positions) const
{
    for (std::uint32_t s = states_[state].entry != kNone ? state : states_[state].output;
         s != kNone && visited.Visit(s); s = states_[s].output)
        positions.push_back(entries_[states_[s].entry].position);
}

void PowerWordIndex::FindMatches(TextView h, std::vector<std::uint32_t> &positions) const
{
    // The blank entry is found where h begins with a space or holds two spaces in a row.
    if (blankPosition_ && !h.empty() && (h[0] == u' ' || h.find(u"  ") != TextView::npos))
        positions.push_back(*blankPosition_);
    if (entries_.empty())
        return;

    VisitedStates &visited = tVisited;
    visited.Begin(states_.size());
    const std::size_t n = h.size();
    const bool endsWithSpace = n > 0 && h[n - 1] == u' ';
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < n;) {
        // Words are mostly parted by one space, a token of its own looked up once.
        std::size_t j = i + 1;
        std::uint32_t token = singleSpace_;
        if (h[i] != u' ' || (j < n && h[j] == u' ')) {
            std::uint64_t hash = 0;
            j = endsWithSpace && h[i] != u' ' ? WordEndBeforeSpace(h, i, hash) : TokenEnd(h, i, hash);
            token = FindToken(h.substr(i, j - i), MixTextHash(hash));
        }
        state = Advance(state, token);
        // An entry ends with a word, and is found only where a space follows it.
        if (h[i] != u' ' && j < n)
            AddEntriesEndingAt(state, visited, positions);
        i = j;
    }
}

void PowerWordIndex::FindMatchesOfWords(const TitleWords &words, std::vector<std::uint32_t> &positions) const
{
    // The prepared title is the words each followed by one space: it neither begins with a
    // space nor holds two in a row, so the blank entry is not found, and the walk takes each
    // word, where entries are found, then the space after it, as FindMatches does.
    if (entries_.empty())
        return;
    VisitedStates &visited = tVisited;
    visited.Begin(states_.size());
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        state = Advance(state, FindToken(words.lowered(i), words.hashLowered(i).value));
        AddEntriesEndingAt(state, visited, positions);
        state = Advance(state, singleSpace_);
    }
}

TextView PowerWordIndex::EntryAt(std::uint32_t position) const
{
    if (blankPosition_ && position == *blankPosition_)
        return {};
    return entries_[entryOfPosition_[position]].text;
}

} // namespace quillora
