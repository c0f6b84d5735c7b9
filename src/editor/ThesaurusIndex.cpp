#include "editor/Thesaurus.h"

#include "common/Codecs.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

namespace quillora {
namespace {

bool IsTrimmedByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimBytes(std::string_view s)
{
    while (!s.empty() && IsTrimmedByte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsTrimmedByte(s.back()))
        s.remove_suffix(1);
    return s;
}

char AsciiLowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// FNV-1a over the ASCII-lower-cased bytes, so a headword and its query in any letter case meet.
std::uint64_t LowerHash(std::string_view s)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (char c : s) {
        h ^= static_cast<unsigned char>(AsciiLowerByte(c));
        h *= 1099511628211ULL;
    }
    return h * 0x9E3779B97F4A7C15ULL;
}

// The count of a headword line: a decimal integer with an optional sign that fits in 32 bits,
// and at least 1; 0 for anything else (such an entry reads nothing).
std::uint32_t EntryCountOf(std::string_view text)
{
    if (text.empty())
        return 0;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return 0;
    }
    if (negative || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return std::uint32_t(value);
}

// The line that starts at pos (without its break) and the start of the next one: lines end at
// CR LF, CR or LF.
struct LineSpan {
    std::string_view text;
    std::size_t next = 0;
};

LineSpan LineAt(std::string_view bytes, std::size_t pos)
{
    std::size_t end = pos;
    const char *data = bytes.data();
    const std::size_t size = bytes.size();
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    std::size_t next = end;
    if (next < size) {
        next += (data[next] == '\r' && next + 1 < size && data[next + 1] == '\n') ? 2 : 1;
    }
    return {bytes.substr(pos, end - pos), next};
}

bool EqualIgnoringAsciiCase(std::string_view headword, std::string_view lowerQuery)
{
    if (headword.size() != lowerQuery.size())
        return false;
    for (std::size_t i = 0; i < headword.size(); ++i) {
        if (AsciiLowerByte(headword[i]) != lowerQuery[i])
            return false;
    }
    return true;
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Utf8Of(std::string_view windows1252)
{
    if (IsAscii(windows1252))
        return std::string(windows1252);
    return EncodeUtf8(DecodeWindows1252(windows1252));
}

// The query as the file's bytes, ASCII lower-cased; nothing when a character of it cannot be a
// Windows-1252 byte (then no headword can equal it).
bool QueryBytes(TextView query, std::string &out)
{
    out.clear();
    out.reserve(query.size());
    bool ascii = true;
    for (char16_t c : query) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        out.push_back(AsciiLowerByte(char(c)));
    }
    if (ascii)
        return true;
    const Text lowered = AsciiLower(query);
    out = EncodeWindows1252(lowered);
    return DecodeWindows1252(out) == lowered;
}

// The words already listed, for the test that lists each word once.
class WordSet {
public:
    // True when word was not in the set; it is then added.
    bool Insert(std::string_view word)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        if (PlaceOf(word).second)
            return false;
        return true;
    }

private:
    // The slot of word and whether it was there already; a new word is put there.
    std::pair<std::size_t, bool> PlaceOf(std::string_view word)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = std::hash<std::string_view>{}(word)&mask;
        while (slots_[i].data() != nullptr) {
            if (slots_[i] == word)
                return {i, true};
            i = (i + 1) & mask;
        }
        slots_[i] = word.data() ? word : std::string_view(empty_, 0);
        ++count_;
        return {i, false};
    }

    void Grow()
    {
        std::vector<std::string_view> old(std::max<std::size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        count_ = 0;
        for (std::string_view w : old) {
            if (w.data() != nullptr)
                PlaceOf(w);
        }
    }

    static constexpr char empty_[1] = {0};
    std::vector<std::string_view> slots_;
    std::size_t count_ = 0;
};

} // namespace

std::shared_ptr<const ThesaurusIndex> ThesaurusIndex::FromBytes(std::string_view bytes)
{
    auto index = std::make_shared<ThesaurusIndex>();
    index->bytes_.assign(bytes);
    const std::string_view all = index->bytes_;
    std::vector<Entry> &entries = index->entries_;
    std::vector<std::uint64_t> hashes;
    entries.emplace_back(); // index 0 stands for "none"
    hashes.push_back(0);

    std::size_t pos = LineAt(all, 0).next; // the character-set line is skipped
    std::uint32_t line = 1;
    while (pos < all.size()) {
        const LineSpan span = LineAt(all, pos);
        const std::string_view text = TrimBytes(span.text);
        // Meaning lines hold "(": they are rejected before any other work.
        if (text.find('(') == std::string_view::npos) {
            const auto bar = text.find('|');
            if (bar != std::string_view::npos) {
                const std::string_view headword = TrimBytes(text.substr(0, bar));
                const std::uint32_t count = EntryCountOf(TrimBytes(text.substr(bar + 1)));
                if (!headword.empty() && count > 0) {
                    Entry e;
                    e.line = line;
                    e.keyBegin = std::uint32_t(headword.data() - all.data());
                    e.keyLength = std::uint32_t(headword.size());
                    e.bodyBegin = std::uint32_t(span.next);
                    e.count = count;
                    entries.push_back(e);
                    hashes.push_back(LowerHash(headword));
                }
            }
        }
        pos = span.next;
        ++line;
    }

    // Equal headwords are chained in file order from the slot of the first one.
    index->slotBits_ = unsigned(std::max<std::size_t>(4, std::bit_width(entries.size() * 2)));
    index->slots_.assign(std::size_t(1) << index->slotBits_, 0);
    const std::size_t mask = index->slots_.size() - 1;
    std::vector<std::uint32_t> last(entries.size(), 0); // per chain head: its last entry
    for (std::uint32_t i = 1; i < entries.size(); ++i) {
        const std::uint64_t h = hashes[i];
        const std::uint32_t tag = std::uint32_t(h >> 32);
        const std::string_view key = all.substr(entries[i].keyBegin, entries[i].keyLength);
        std::size_t s = std::size_t(h >> (64 - index->slotBits_)) & mask;
        for (;; s = (s + 1) & mask) {
            const std::uint64_t slot = index->slots_[s];
            if (slot == 0) {
                index->slots_[s] = (std::uint64_t(tag) << 32) | i;
                last[i] = i;
                break;
            }
            const std::uint32_t head = std::uint32_t(slot);
            if (std::uint32_t(slot >> 32) == tag) {
                const Entry &first = entries[head];
                const std::string_view firstKey = all.substr(first.keyBegin, first.keyLength);
                if (firstKey.size() == key.size() &&
                    std::equal(key.begin(), key.end(), firstKey.begin(),
                               [](char a, char b) { return AsciiLowerByte(a) == AsciiLowerByte(b); })) {
                    entries[last[head]].next = i;
                    last[head] = i;
                    break;
                }
            }
        }
    }
    entries.shrink_to_fit();
    return index;
}

std::size_t ThesaurusIndex::EntryCount() const
{
    return entries_.empty() ? 0 : entries_.size() - 1;
}

std::size_t ThesaurusIndex::MemoryBytes() const
{
    return sizeof(*this) + bytes_.capacity() + entries_.capacity() * sizeof(Entry) +
           slots_.capacity() * sizeof(std::uint64_t);
}

SynonymList ThesaurusIndex::Search(TextView query, const PowerWordKeys &powerWords) const
{
    SynonymList result;
    std::string key;
    if (!QueryBytes(TrimView(query), key) || key.empty() || slots_.empty())
        return result;
    const std::string_view all = bytes_;
    const std::uint64_t h = LowerHash(key);
    const std::uint32_t tag = std::uint32_t(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    std::uint32_t head = 0;
    for (std::size_t s = std::size_t(h >> (64 - slotBits_)) & mask; slots_[s] != 0; s = (s + 1) & mask) {
        const std::uint64_t slot = slots_[s];
        if (std::uint32_t(slot >> 32) != tag)
            continue;
        const Entry &e = entries_[std::uint32_t(slot)];
        if (EqualIgnoringAsciiCase(all.substr(e.keyBegin, e.keyLength), key)) {
            head = std::uint32_t(slot);
            break;
        }
    }

    WordSet listed;
    // The lines a matching entry read as its meanings are not headword lines for the scan.
    std::uint64_t readUpTo = 0;
    for (std::uint32_t i = head; i != 0; i = entries_[i].next) {
        const Entry &e = entries_[i];
        if (e.line <= readUpTo && readUpTo != 0)
            continue;
        readUpTo = std::uint64_t(e.line) + e.count;
        std::size_t pos = e.bodyBegin;
        for (std::uint32_t k = 0; k < e.count && pos < all.size(); ++k) {
            const LineSpan span = LineAt(all, pos);
            pos = span.next;
            const std::string_view text = TrimBytes(span.text);
            std::string_view wordType;
            if (const auto open = text.find('('); open != std::string_view::npos) {
                if (const auto close = text.find(')', open + 1); close != std::string_view::npos)
                    wordType = text.substr(open + 1, close - open - 1);
            }
            const auto bar = text.find('|');
            if (bar == std::string_view::npos)
                continue;
            // The words after the first bar, each ended by a bar (the line's last one by the bar
            // the scan appends).
            std::string_view rest = text.substr(bar + 1);
            for (;;) {
                const auto next = rest.find('|');
                const std::string_view word = rest.substr(0, next);
                ++result.wordsMet;
                // The grid's first, empty row holds the empty word until a word fills it.
                const bool isNew = result.rows.empty() ? !word.empty() && listed.Insert(word) : listed.Insert(word);
                if (isNew) {
                    SynonymRow row;
                    row.wordType = Utf8Of(wordType);
                    row.word = Utf8Of(word);
                    row.powerWord = powerWords.IsPowerWordBytes(word);
                    result.rows.push_back(std::move(row));
                }
                if (next == std::string_view::npos)
                    break;
                rest.remove_prefix(next + 1);
            }
        }
    }
    return result;
}

} // namespace quillora
