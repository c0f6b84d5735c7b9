#include "editor/Thesaurus.h"

#include "common/Codecs.h"
#include "editor/ByteHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
    const char *data = bytes.data();
    const std::size_t size = bytes.size();
    const void *lf = std::memchr(data + pos, '\n', size - pos);
    std::size_t end = lf ? std::size_t(static_cast<const char *>(lf) - data) : size;
    // A lone CR ends a line too.
    if (const void *cr = std::memchr(data + pos, '\r', end - pos))
        end = std::size_t(static_cast<const char *>(cr) - data);
    std::size_t next = end;
    if (next < size)
        next += (data[next] == '\r' && next + 1 < size && data[next + 1] == '\n') ? 2 : 1;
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
    unsigned char any = 0;
    for (char c : s) // the compiler widens this loop; there is no early exit to stop it
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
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

// The words already listed, for the test that lists each word once. Most entries fit the slots
// kept inline; larger ones move to the heap.
class WordSet {
public:
    WordSet() : slots_(inline_.data()), capacity_(inline_.size()) {}
    WordSet(const WordSet &) = delete;
    WordSet &operator=(const WordSet &) = delete;

    // True when word was not in the set; it is then added.
    bool Insert(std::string_view word)
    {
        if ((count_ + 1) * 2 > capacity_)
            Grow();
        return Place(word, ByteHash<false>(word));
    }

private:
    struct Slot {
        const char *data = nullptr; // null: empty
        std::uint32_t length = 0;
        std::uint32_t tag = 0;
    };

    bool Place(std::string_view word, std::uint64_t h)
    {
        const std::size_t mask = capacity_ - 1;
        const auto tag = std::uint32_t(h);
        for (std::size_t i = std::size_t(h >> 40) & mask;; i = (i + 1) & mask) {
            Slot &slot = slots_[i];
            if (slot.data == nullptr) {
                slot = {word.data() ? word.data() : "", std::uint32_t(word.size()), tag};
                ++count_;
                return true;
            }
            if (slot.tag == tag && slot.length == word.size() && std::memcmp(slot.data, word.data(), word.size()) == 0)
                return false;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(slots_, slots_ + capacity_);
        heap_.assign(capacity_ * 2, Slot{});
        slots_ = heap_.data();
        capacity_ = heap_.size();
        count_ = 0;
        for (const Slot &slot : old) {
            if (slot.data != nullptr) {
                const std::string_view w(slot.data, slot.length);
                Place(w, ByteHash<false>(w));
            }
        }
    }

    std::array<Slot, 128> inline_{};
    std::vector<Slot> heap_;
    Slot *slots_;
    std::size_t capacity_;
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
                    hashes.push_back(ByteHash<true>(headword));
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
        std::size_t s = SlotOf(h, index->slotBits_);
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

void ThesaurusIndex::SearchViews(TextView query, const PowerWordKeys &powerWords, SynonymViews &result) const
{
    result.rows.clear();
    result.wordsMet = 0;
    std::string key;
    if (!QueryBytes(TrimView(query), key) || key.empty() || slots_.empty())
        return;
    const std::string_view all = bytes_;
    const std::uint64_t h = ByteHash<true>(key);
    const std::uint32_t tag = std::uint32_t(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    std::uint32_t head = 0;
    for (std::size_t s = SlotOf(h, slotBits_); slots_[s] != 0; s = (s + 1) & mask) {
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
        // The entry's meaning lines (fewer past the end of the file): their bars bound the
        // number of words.
        std::size_t end = e.bodyBegin;
        for (std::uint32_t k = 0; k < e.count && end < all.size(); ++k)
            end = LineAt(all, end).next;
        const std::string_view body = all.substr(e.bodyBegin, end - e.bodyBegin);
        // Room grows by at least doubling: many entries with one headword must not reallocate
        // the rows for every entry.
        const std::size_t wanted = result.rows.size() + std::size_t(std::count(body.begin(), body.end(), '|'));
        if (wanted > result.rows.capacity())
            result.rows.reserve(std::max(wanted, 2 * result.rows.capacity()));

        for (std::size_t pos = e.bodyBegin; pos < end;) {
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
            const char *p = text.data() + bar + 1;
            const char *const stop = text.data() + text.size();
            for (;;) {
                const char *q = p;
                while (q != stop && *q != '|')
                    ++q;
                const std::string_view word(p, std::size_t(q - p));
                ++result.wordsMet;
                // The grid's first, empty row holds the empty word until a word fills it.
                const bool isNew = result.rows.empty() ? !word.empty() && listed.Insert(word) : listed.Insert(word);
                if (isNew) {
                    result.rows.push_back({wordType, word, powerWords.IsPowerWordBytes(word)});
                }
                if (q == stop)
                    break;
                p = q + 1;
            }
        }
    }
}

SynonymList ThesaurusIndex::Search(TextView query, const PowerWordKeys &powerWords) const
{
    SynonymViews views;
    SearchViews(query, powerWords, views);
    SynonymList result;
    result.wordsMet = views.wordsMet;
    result.rows.reserve(views.rows.size());
    for (const SynonymRowView &view : views.rows)
        result.rows.push_back({Utf8Of(view.wordType), Utf8Of(view.word), view.powerWord});
    return result;
}

} // namespace quillora
