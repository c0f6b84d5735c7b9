#include "editor/Thesaurus.h"

#include "common/ByteHash.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <array>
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

std::uint64_t ThesaurusContentHash(std::string_view bytes)
{
    return ContentHash64(bytes);
}

namespace {

constexpr std::uint64_t ImageMagic = 0x3158444E49534854ULL; // "THSINDX1"
constexpr std::uint64_t ImageVersion = 2;
constexpr std::size_t ImageSections = 2; // meta, headword lines

// A headword line as the scan reads it: the trimmed text before its first bar, and the count
// after it (0 for none or an invalid one).
struct HeadwordLine {
    std::string_view headword;
    std::uint32_t count = 0;
    std::size_t next = 0; // the start of the following line
};

HeadwordLine HeadwordLineAt(std::string_view bytes, std::size_t start)
{
    const LineSpan span = LineAt(bytes, start);
    const std::string_view text = TrimBytes(span.text);
    HeadwordLine line;
    line.next = span.next;
    if (text.find('(') != std::string_view::npos)
        return line;
    const auto bar = text.find('|');
    if (bar == std::string_view::npos)
        return line;
    line.headword = TrimBytes(text.substr(0, bar));
    line.count = EntryCountOf(TrimBytes(text.substr(bar + 1)));
    return line;
}

// The headword of the headword line at start, for ordering only: the trimmed text before the
// line's first bar (the line's other rules are checked on the entries a search matches).
std::string_view HeadwordAt(std::string_view bytes, std::size_t start)
{
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '|' && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    return TrimBytes(bytes.substr(start, end - start));
}

// Headwords in index order: byte by byte after ASCII lower-casing, a prefix first.
int CompareHeadwords(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AsciiLowerByte(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLowerByte(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::shared_ptr<const ThesaurusIndex> ThesaurusIndex::FromBytes(std::string_view bytes)
{
    auto index = std::make_shared<ThesaurusIndex>();
    index->ownedBytes_.assign(bytes);
    index->bytes_ = index->ownedBytes_;
    const std::string_view all = index->bytes_;
    if (all.size() > std::numeric_limits<std::uint32_t>::max())
        throw QuilloraError("Thesaurus too large");

    struct Found {
        std::uint64_t hash;
        std::string_view headword;
        std::uint32_t start;
    };
    std::vector<Found> found;
    std::size_t pos = LineAt(all, 0).next; // the character-set line is skipped
    while (pos < all.size()) {
        const HeadwordLine line = HeadwordLineAt(all, pos);
        if (!line.headword.empty() && line.count > 0)
            found.push_back({ByteHash<true>(line.headword), line.headword, std::uint32_t(pos)});
        pos = line.next;
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        const int c = CompareHeadwords(a.headword, b.headword);
        return c != 0 ? c < 0 : a.start < b.start;
    });
    std::vector<std::uint32_t> starts;
    starts.reserve(found.size());
    for (const Found &f : found)
        starts.push_back(f.start);

    const Meta meta{all.size(), all.size(), ThesaurusContentHash(all), ImageVersion};
    FlatImageWriter writer(ImageMagic);
    writer.add(std::span<const Meta>(&meta, 1));
    writer.add(starts);
    index->ownedImage_ = writer.finish();
    index->Attach(ImageBytes(index->ownedImage_), false);
    return index;
}

bool ThesaurusIndex::Attach(std::string_view image, bool check)
{
    const FlatImageReader reader(image, ImageMagic, ImageSections);
    if (!reader.valid())
        return false;
    const auto metas = reader.section<Meta>(0);
    const auto starts = reader.section<std::uint32_t>(1);
    if (metas.size() != 1)
        return false;
    const Meta &meta = metas[0];
    if (meta.version != ImageVersion || meta.bytesSize != bytes_.size())
        return false;
    if (check) {
        // Each entry starts a line after the first, so the lines a search reads are whole lines.
        for (const std::uint32_t start : starts) {
            if (start == 0 || start >= bytes_.size() || (bytes_[start - 1] != '\n' && bytes_[start - 1] != '\r'))
                return false;
        }
    }
    image_ = image;
    entries_ = starts;
    fileSize_ = meta.fileSize;
    fileHash_ = meta.fileHash;
    return true;
}

std::shared_ptr<const ThesaurusIndex> ThesaurusIndex::FromImage(std::string_view image, std::string_view bytes,
                                                                ThesaurusOrigin origin)
{
    auto index = std::make_shared<ThesaurusIndex>();
    index->bytes_ = bytes;
    index->origin_ = origin;
    // The carried image comes with the program (its library is stamped with the program's
    // build), so only its layout is checked: the full check would touch every page of the
    // carried thesaurus.
    if (!index->Attach(image, origin != ThesaurusOrigin::Carried))
        return nullptr;
    return index;
}

std::shared_ptr<const ThesaurusIndex> ThesaurusIndex::FromImage(std::vector<ImageBlock> image, std::string bytes,
                                                                ThesaurusOrigin origin)
{
    auto index = std::make_shared<ThesaurusIndex>();
    index->ownedBytes_ = std::move(bytes);
    index->bytes_ = index->ownedBytes_;
    index->ownedImage_ = std::move(image);
    index->origin_ = origin;
    if (!index->Attach(ImageBytes(index->ownedImage_), true))
        return nullptr;
    return index;
}

std::string_view ThesaurusIndex::Image() const
{
    return image_;
}

std::shared_ptr<const ThesaurusIndex> ThesaurusIndex::StandingFor(std::uint64_t fileSize, std::uint64_t fileHash) const
{
    std::vector<ImageBlock> image(image_.size() / sizeof(ImageBlock));
    std::memcpy(image.data(), image_.data(), image_.size());
    const FlatImageReader reader(ImageBytes(image), ImageMagic, ImageSections);
    auto *meta = const_cast<Meta *>(reader.section<Meta>(0).data());
    meta->fileSize = fileSize;
    meta->fileHash = fileHash;
    auto index = std::make_shared<ThesaurusIndex>();
    index->ownedBytes_ = ownedBytes_;
    index->bytes_ = ownedBytes_.empty() ? bytes_ : std::string_view(index->ownedBytes_);
    index->ownedImage_ = std::move(image);
    index->origin_ = origin_;
    index->Attach(ImageBytes(index->ownedImage_), false);
    return index;
}

std::size_t ThesaurusIndex::EntryCount() const
{
    return entries_.size();
}

std::size_t ThesaurusIndex::MemoryBytes() const
{
    return sizeof(*this) + ownedBytes_.capacity() + ownedImage_.capacity() * sizeof(ImageBlock);
}

void ThesaurusIndex::SearchViews(TextView query, const PowerWordKeys &powerWords, SynonymViews &result) const
{
    result.rows.clear();
    result.wordsMet = 0;
    std::string key;
    if (!QueryBytes(TrimView(query), key) || key.empty())
        return;
    const std::string_view all = bytes_;
    const std::string_view lowered = key;
    const std::uint64_t hash = ByteHash<true>(lowered);
    const auto first = std::partition_point(entries_.begin(), entries_.end(), [&](std::uint32_t start) {
        const std::string_view headword = HeadwordAt(all, start);
        const std::uint64_t h = ByteHash<true>(headword);
        return h != hash ? h < hash : CompareHeadwords(headword, lowered) < 0;
    });

    WordSet listed;
    // The lines a matching entry read as its meanings are not headword lines for the scan: an
    // entry whose body starts at or before the end of the body last read lies inside it. Entries
    // of one headword are in file order; one out of order ends the list (a damaged image).
    std::size_t readUpTo = 0;
    std::uint32_t previous = 0;
    for (auto it = first; it != entries_.end(); ++it) {
        if (*it <= previous)
            break;
        previous = *it;
        const HeadwordLine line = HeadwordLineAt(all, *it);
        if (ByteHash<true>(line.headword) != hash || CompareHeadwords(line.headword, lowered) != 0)
            break;
        if (line.count == 0 || (readUpTo != 0 && line.next <= readUpTo))
            continue;
        // The entry's meaning lines (fewer past the end of the file).
        const std::size_t bodyBegin = line.next;
        std::size_t end = bodyBegin;
        for (std::uint32_t k = 0; k < line.count && end < all.size(); ++k)
            end = LineAt(all, end).next;
        readUpTo = end;
        const std::string_view body = all.substr(bodyBegin, end - bodyBegin);
        // Room grows by at least doubling: many entries with one headword must not reallocate
        // the rows for every entry.
        const std::size_t wanted = result.rows.size() + std::size_t(std::count(body.begin(), body.end(), '|'));
        if (wanted > result.rows.capacity())
            result.rows.reserve(std::max(wanted, 2 * result.rows.capacity()));

        for (std::size_t pos = bodyBegin; pos < end;) {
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
