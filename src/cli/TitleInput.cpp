#include "cli/TitleInput.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora::cli {
namespace {

// Once this many bytes of one line are waiting, the line is decoded as it comes in: a title this
// long in bytes may still be short once trimmed (a line of padding), so it is not refused yet.
constexpr std::size_t LongLineBytes = 4 * MaxTitleChars;

std::string InputText(const std::string &name)
{
    return name == StdinName ? std::string("standard input") : "\"" + name + "\"";
}

[[noreturn]] void FailToRead(const std::string &name, const std::string &reason)
{
    if (name == StdinName)
        throw QuilloraError("Cannot read standard input. " + reason);
    throw QuilloraError(CannotOpenFileMessage(name, reason));
}

// The reason given for an input holding a zero character, as the desktop program gives it.
constexpr std::string_view NotATextFile = "Not a text file";

[[noreturn]] void FailTooLong(const std::string &name, std::size_t line)
{
    throw QuilloraError("Line " + std::to_string(line) + " of " + InputText(name) + " holds a title longer than " +
                        std::to_string(MaxTitleChars) + " characters.");
}

bool IsUtf16(TextEncoding e)
{
    return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE;
}

// The code unit of UTF-16 bytes at offset i.
char16_t UnitAt(const std::string &bytes, std::size_t i, TextEncoding e)
{
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return e == TextEncoding::Utf16LE ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
}

// True when one of the four 16-bit lanes of w is zero.
constexpr bool AnyZeroLane(std::uint64_t w)
{
    return ((w - 0x0001000100010001ULL) & ~w & 0x8000800080008000ULL) != 0;
}

// The length of the bytes up to and including the last line break at or after from; 0 when there
// is none. A CR or LF byte never stands inside a UTF-8 sequence, so a cut there decodes the same.
std::size_t CutAfterLastBreak(const std::string &bytes, std::size_t from, TextEncoding e)
{
    if (IsUtf16(e)) {
        std::size_t i = bytes.size() & ~std::size_t(1);
        from &= ~std::size_t(1);
        while (i >= from + 2) {
            i -= 2;
            const char16_t u = UnitAt(bytes, i, e);
            if (u == u'\n' || u == u'\r')
                return i + 2;
        }
        return 0;
    }
    if (from >= bytes.size())
        return 0;
    const void *lf = ::memrchr(bytes.data() + from, '\n', bytes.size() - from);
    const std::size_t afterLf = lf ? std::size_t(static_cast<const char *>(lf) - bytes.data()) + 1 : 0;
    // A CR after the last LF, if any, ends the bytes sooner.
    const std::size_t crFrom = std::max(from, afterLf);
    const void *cr = crFrom < bytes.size() ? ::memrchr(bytes.data() + crFrom, '\r', bytes.size() - crFrom) : nullptr;
    return cr ? std::size_t(static_cast<const char *>(cr) - bytes.data()) + 1 : afterLf;
}

// The offset of the first line break at or after from (from at a unit's start), or bytes.size()
// when there is none.
std::size_t FirstBreak(const std::string &bytes, std::size_t from, TextEncoding e)
{
    if (IsUtf16(e)) {
        // Four units at a time: a lane equal to LF or CR (as the bytes of the order lie in it).
        const bool le = e == TextEncoding::Utf16LE;
        const std::uint64_t lf = le ? 0x000A000A000A000AULL : 0x0A000A000A000A00ULL;
        const std::uint64_t cr = le ? 0x000D000D000D000DULL : 0x0D000D000D000D00ULL;
        std::size_t i = from;
        for (std::uint64_t w; i + 8 <= bytes.size(); i += 8) {
            std::memcpy(&w, bytes.data() + i, 8);
            if (AnyZeroLane(w ^ lf) || AnyZeroLane(w ^ cr))
                break;
        }
        for (; i + 2 <= bytes.size(); i += 2) {
            const char16_t u = UnitAt(bytes, i, e);
            if (u == u'\n' || u == u'\r')
                return i;
        }
        return bytes.size();
    }
    if (from >= bytes.size())
        return bytes.size();
    const char *start = bytes.data() + from;
    const void *lf = std::memchr(start, '\n', bytes.size() - from);
    const std::size_t lfAt = lf ? std::size_t(static_cast<const char *>(lf) - bytes.data()) : bytes.size();
    const void *cr = std::memchr(start, '\r', lfAt - from);
    return cr ? std::size_t(static_cast<const char *>(cr) - bytes.data()) : lfAt;
}

// A length of bytes (no line break among them) that decodes alone as it does followed by the
// rest: not inside a UTF-8 sequence or a UTF-16 surrogate pair.
std::size_t SafeCut(const std::string &bytes, TextEncoding e)
{
    if (IsUtf16(e)) {
        std::size_t n = bytes.size() & ~std::size_t(1);
        if (n >= 2) {
            const char16_t u = UnitAt(bytes, n - 2, e);
            if (u >= 0xD800 && u <= 0xDBFF)
                n -= 2;
        }
        return n;
    }
    // A lead byte takes at most three continuation bytes; a cut before the last lead byte among the
    // last four, or at the end when there is none, splits no sequence.
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if (b < 0x80)
            return n;
        if (b >= 0xC0)
            return n - back;
    }
    return n;
}

// The number of bytes at the start of bytes that are 32 or less (above32 false), or above 32.
template <bool above32> std::size_t LeadingBytes(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(33);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // Bit k set: byte k is above 32.
        const auto above = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, limit), v)));
        const unsigned stop = above32 ? ~above & 0xFFFFu : above;
        if (stop != 0)
            return i + unsigned(std::countr_zero(stop));
    }
#endif
    while (i < n && (p[i] > 32) == above32)
        ++i;
    return i;
}

std::size_t LeadingBytesAtMost32(std::string_view bytes)
{
    return LeadingBytes<false>(bytes);
}

std::size_t LeadingBytesAbove32(std::string_view bytes)
{
    return LeadingBytes<true>(bytes);
}

// True when the UTF-16 units of bytes from the even offset from on hold a zero unit.
bool AnyZeroUnit(std::string_view bytes, std::size_t from)
{
    std::size_t i = from;
    for (std::uint64_t w; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&w, bytes.data() + i, 8);
        if (AnyZeroLane(w))
            return true;
    }
    for (; i + 2 <= bytes.size(); i += 2)
        if (bytes[i] == '\0' && bytes[i + 1] == '\0')
            return true;
    return false;
}

// True when a byte of bytes is 0x80 or above.
bool AnyHighByte(std::string_view bytes)
{
    std::size_t i = 0;
    std::uint64_t any = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        any |= w;
    }
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080ULL) != 0;
}

// The number of bytes of the UTF-8 sequence that lead byte b starts (1 for a byte that starts none).
std::size_t SequenceBytes(unsigned char b)
{
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

// Checks that bytes given piece by piece are well-formed UTF-8, a sequence cut at the end of one
// piece being completed by the next.
class Utf8Check {
public:
    void Feed(std::string_view bytes)
    {
        if (!valid_)
            return;
        if (!carry_.empty()) {
            const std::size_t need = SequenceBytes(static_cast<unsigned char>(carry_[0])) - carry_.size();
            const std::size_t take = std::min(need, bytes.size());
            carry_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (take < need)
                return;
            valid_ = IsValidUtf8(carry_);
            carry_.clear();
        }
        // A sequence begun among the last three bytes and not ended waits for the next piece.
        std::size_t cut = bytes.size();
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if (b < 0x80)
                break;
            if (b >= 0xC0) {
                if (SequenceBytes(b) > back)
                    cut = bytes.size() - back;
                break;
            }
        }
        valid_ = valid_ && IsValidUtf8(bytes.substr(0, cut));
        carry_.assign(bytes.substr(cut));
    }
    // True when every byte fed is well-formed UTF-8 and no sequence is left unfinished.
    bool Valid() const { return valid_ && carry_.empty(); }
    bool Failed() const { return !valid_; }

private:
    bool valid_ = true;
    std::string carry_;
};

constexpr std::size_t CheckPieceBytes = std::size_t(1) << 20;

// A file of this process's own, for the rest of an input that cannot be read twice: in the
// temporary folder when it allows files without names, else in memory.
int SpoolFile()
{
    const char *dir = std::getenv("TMPDIR");
    const std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : ::memfd_create("titles", MFD_CLOEXEC);
}

} // namespace

std::vector<Text> TitlesFromBytes(std::string_view bytes)
{
    const DecodedText decoded = DecodeTextFile(bytes);
    const Text &text = decoded.text;
    if (text.find(char16_t(0)) != Text::npos)
        throw QuilloraError(std::string(NotATextFile));
    std::vector<Text> titles;
    for (TextView line : SplitLineViews(text)) {
        const TextView title = TrimView(line);
        if (!title.empty())
            titles.emplace_back(title);
    }
    return titles;
}

// One input being read.
struct TitleStream::Input {
    std::shared_ptr<const std::string> name;
    int fd = -1;
    bool owned = false;
    bool eof = false;
    bool regular = false;       // a regular file, which can be read again from where it is
    bool encodingKnown = false; // the mark is looked for
    bool decided = false;       // the encoding is that of the whole input (before: ASCII so far)
    bool spooled = false;       // the rest of the input is read from a file of the reader's own
    TextEncoding encoding = TextEncoding::Utf8;
    std::uint64_t bytes = 0;
    std::string pending;      // bytes read and not yet handed out
    std::size_t scanned = 0;  // the first bytes of pending, known to hold no line break
    std::size_t line = 0;     // line breaks passed
    bool endedWithCr = false; // the bytes handed out last ended with CR, so a leading LF ends no line

    // A line too long to wait for whole, kept trimmed as it comes: the characters from its first
    // kept one to its last, and the run of trimmed characters after them.
    bool inLongLine = false;
    Text longCore;
    Text longTail;
    bool longTailOverflow = false;

    ~Input()
    {
        if (owned)
            ::close(fd);
    }

    std::size_t UnitBytes() const { return IsUtf16(encoding) ? 2 : 1; }
    char16_t Unit(std::size_t i) const
    {
        return IsUtf16(encoding) ? UnitAt(pending, i, encoding) : char16_t(static_cast<unsigned char>(pending[i]));
    }

    // Feeds bytes of the long line, in the input's encoding, cut where a character ends.
    void FeedLongLineBytes(std::string_view part)
    {
        if (IsUtf16(encoding)) {
            // The same by units: a unit of 32 or less is a character of its own, and trimmed.
            const auto unitAt = [&](std::size_t i) {
                const auto a = static_cast<unsigned char>(part[i]);
                const auto b = static_cast<unsigned char>(part[i + 1]);
                return encoding == TextEncoding::Utf16LE ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
            };
            const std::size_t units = part.size() / 2 * 2;
            for (std::size_t i = 0; i < units;) {
                std::size_t end = i;
                if (IsTrimmed(unitAt(i))) {
                    while (end < units && IsTrimmed(unitAt(end))) {
                        if (!longCore.empty()) {
                            if (longTail.size() <= MaxTitleChars)
                                longTail.push_back(unitAt(end));
                            else
                                longTailOverflow = true;
                        }
                        end += 2;
                    }
                } else {
                    while (end < units && !IsTrimmed(unitAt(end)))
                        end += 2;
                    FeedLongLine(DecodeAs(part.substr(i, end - i), encoding));
                }
                i = end;
            }
            return;
        }
        // In UTF-8 and Windows-1252 a byte of 32 or less is a character of its own, trimmed, and
        // every other byte belongs to a character above 32: the runs of the first kind, which a
        // hostile line may hold without end, are taken whole, without decoding.
        while (!part.empty()) {
            const std::size_t trimmed = LeadingBytesAtMost32(part);
            if (trimmed != 0) {
                if (!longCore.empty()) {
                    const std::size_t room = MaxTitleChars + 1 - std::min(longTail.size(), MaxTitleChars + 1);
                    const std::size_t take = std::min(trimmed, room);
                    for (std::size_t i = 0; i < take; ++i)
                        longTail.push_back(char16_t(static_cast<unsigned char>(part[i])));
                    if (trimmed > take)
                        longTailOverflow = true;
                }
                part.remove_prefix(trimmed);
                continue;
            }
            const std::size_t kept = LeadingBytesAbove32(part);
            FeedLongLine(DecodeAs(part.substr(0, kept), encoding));
            part.remove_prefix(kept);
        }
    }

    void FeedLongLine(TextView part)
    {
        for (const char16_t c : part) {
            if (IsTrimmed(c)) {
                if (longCore.empty())
                    continue;
                if (longTail.size() <= MaxTitleChars)
                    longTail.push_back(c);
                else
                    longTailOverflow = true;
                continue;
            }
            if (longTailOverflow)
                FailTooLong(*name, line + 1);
            longCore += longTail;
            longTail.clear();
            longCore.push_back(c);
            if (longCore.size() > MaxTitleChars)
                FailTooLong(*name, line + 1);
        }
    }
};

namespace {

// What the reader learns of a chunk's bytes as it cuts them: where the chunk ends, its line breaks
// (CR LF counting once) and its titles (lines holding a code above 32).
struct ChunkCounts {
    std::size_t end = 0;
    std::size_t lines = 0;
    std::size_t titles = 0;
};

// Counts the units [0, n) of text that starts a line, unit(i) giving each, and ends the chunk
// before the title after the first maxTitles.
template <class UnitOf> ChunkCounts CountUnits(std::size_t n, UnitOf unit, std::size_t maxTitles)
{
    ChunkCounts c{n, 0, 0};
    bool inTitle = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = unit(i);
        if (u == u'\n' || u == u'\r') {
            ++c.lines;
            inTitle = false;
            if (u == u'\r' && i + 1 < n && unit(i + 1) == u'\n')
                ++i;
        } else if (!IsTrimmed(u) && !inTitle) {
            if (c.titles == maxTitles) {
                c.end = i;
                return c;
            }
            ++c.titles;
            inTitle = true;
        }
    }
    return c;
}

// The masks of 64 bytes: LF, CR, and bytes above 32 (a UTF-8 byte of 0x80 or more is part of a
// character above 32, and no other byte decodes to a code of 32 or less, CR or LF).
struct ByteMasks {
    std::uint64_t lf = 0;
    std::uint64_t cr = 0;
    std::uint64_t text = 0;
};

ByteMasks MasksOf(const unsigned char *p)
{
    ByteMasks m;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i above = _mm_set1_epi8(33);
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        const auto bits = [](__m128i x) { return std::uint64_t(std::uint16_t(_mm_movemask_epi8(x))); };
        m.lf |= bits(_mm_cmpeq_epi8(v, lf)) << (16 * k);
        m.cr |= bits(_mm_cmpeq_epi8(v, cr)) << (16 * k);
        m.text |= bits(_mm_cmpeq_epi8(_mm_max_epu8(v, above), v)) << (16 * k);
    }
#else
    for (int k = 0; k < 64; ++k) {
        m.lf |= std::uint64_t(p[k] == '\n') << k;
        m.cr |= std::uint64_t(p[k] == '\r') << k;
        m.text |= std::uint64_t(p[k] > 32) << k;
    }
#endif
    return m;
}

// CountUnits for UTF-8 bytes, 64 at a time: a title starts at the first byte above 32 after a line
// start, which is where a carry set at each line break (and at the start) and running through the
// bytes of 32 or less comes to rest.
ChunkCounts CountUtf8(std::string_view bytes, std::size_t maxTitles)
{
    ChunkCounts c{bytes.size(), 0, 0};
    std::uint64_t carry = 1;
    std::uint64_t crBefore = 0; // the byte before the block is CR
    alignas(16) unsigned char tail[64];
    for (std::size_t at = 0; at < bytes.size(); at += 64) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + at;
        if (bytes.size() - at < 64) {
            // Zero bytes are neither text nor breaks: the counts stay those of the bytes.
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, bytes.size() - at);
            p = tail;
        }
        const ByteMasks m = MasksOf(p);
        const std::uint64_t breaks = m.lf | m.cr;
        std::uint64_t sum = 0;
        const bool over1 = __builtin_add_overflow(~m.text, breaks, &sum);
        const bool over2 = __builtin_add_overflow(sum, carry, &sum);
        carry = std::uint64_t(over1 || over2);
        std::uint64_t starts = sum & m.text;
        const std::uint64_t lines = m.cr | (m.lf & ~((m.cr << 1) | crBefore));
        crBefore = m.cr >> 63;
        const auto count = std::size_t(std::popcount(starts));
        if (c.titles + count > maxTitles) {
            for (std::size_t skip = maxTitles - c.titles; skip > 0; --skip)
                starts &= starts - 1;
            const int bit = std::countr_zero(starts);
            c.end = at + std::size_t(bit);
            c.lines += std::size_t(std::popcount(lines & ((std::uint64_t(1) << bit) - 1)));
            c.titles = maxTitles;
            return c;
        }
        c.titles += count;
        c.lines += std::size_t(std::popcount(lines));
    }
    return c;
}

} // namespace

namespace {

// The text of bytes in encoding; ASCII bytes, the usual case, are widened without the decoder.
// True when bytes in UTF-8 are plain ASCII, whose code units stand where their bytes do.
bool IsAsciiUtf8(std::string_view bytes, TextEncoding encoding)
{
    if (encoding != TextEncoding::Utf8)
        return false;
    unsigned char any = 0;
    for (const char b : bytes)
        any |= static_cast<unsigned char>(b);
    return any < 0x80;
}

Text DecodeChunkBytes(std::string_view bytes, TextEncoding encoding, bool ascii)
{
    if (!ascii)
        return DecodeAs(bytes, encoding);
    // Made from the bytes themselves, so that the text is not cleared first.
    const auto *const first = reinterpret_cast<const unsigned char *>(bytes.data());
    return Text(first, first + bytes.size());
}

// The end of the line of text beginning at start: its first CR or LF, or the end of the text.
std::size_t LineEnd(TextView text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return end;
}

// The same found in the bytes of ASCII text, sixteen bytes at a time where SSE2 is there.
std::size_t LineEnd(std::string_view ascii, std::size_t start)
{
    std::size_t end = start;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end + 16 <= ascii.size(); end += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ascii.data() + end));
        if (const int breaks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))))
            return end + std::size_t(std::countr_zero(unsigned(breaks)));
    }
#endif
    while (end < ascii.size() && ascii[end] != '\n' && ascii[end] != '\r')
        ++end;
    return end;
}

} // namespace

void TitleChunk::DecodeInto(TitleBatch &batch)
{
    batch.firstIndex = firstIndex;
    batch.titles.clear();
    if (decoded) {
        batch.text = decoded;
        batch.titles.emplace_back(*decoded);
        return;
    }
    const bool ascii = IsAsciiUtf8(bytes, encoding);
    auto text = std::make_shared<const Text>(DecodeChunkBytes(bytes, encoding, ascii));
    batch.titles.reserve(titleCount);
    std::size_t line = firstLine;
    const TextView all = *text;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = ascii ? LineEnd(std::string_view(bytes), start) : LineEnd(all, start);
        const TextView title = TrimView(all.substr(start, end - start));
        if (title.size() > MaxTitleChars)
            FailTooLong(*name, line + 1);
        if (!title.empty())
            batch.titles.push_back(title);
        if (end == all.size())
            break;
        ++line;
        start = end + (all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n' ? 2 : 1);
    }
    std::string().swap(bytes);
    batch.text = std::move(text);
    if (batch.titles.size() != titleCount)
        throw std::logic_error("title count of a chunk");
}

TitleStream::TitleStream(std::vector<std::string> names, std::size_t chunkBytes)
    : names_(std::move(names)), chunkBytes_(chunkBytes)
{
    if (names_.empty())
        names_.emplace_back(StdinName);
}

TitleStream::~TitleStream() = default;

void TitleStream::CheckInputs() const
{
    for (const std::string &name : names_) {
        if (name == StdinName)
            continue;
        struct stat st {};
        if (::stat(name.c_str(), &st) != 0)
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(errno)));
        if (S_ISDIR(st.st_mode))
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(EISDIR)));
        if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > MaxInputBytes)
            throw QuilloraError(CannotOpenFileMessage(name, "File too large"));
        // A FIFO is not opened here: its writer would take the close for the end of the reading.
        if (::access(name.c_str(), R_OK) != 0)
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(errno)));
    }
}

std::optional<std::uint64_t> TitleStream::TotalBytes() const
{
    std::uint64_t total = 0;
    for (const std::string &name : names_) {
        struct stat st {};
        const int got = name == StdinName ? ::fstat(STDIN_FILENO, &st) : ::stat(name.c_str(), &st);
        if (got != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        total += std::uint64_t(st.st_size);
    }
    return total;
}

bool TitleStream::OpenNextInput()
{
    while (nextName_ < names_.size()) {
        const std::string &name = names_[nextName_++];
        auto in = std::make_unique<Input>();
        in->name = std::make_shared<const std::string>(name);
        if (name == StdinName) {
            if (stdinTaken_)
                continue;
            stdinTaken_ = true;
            in->fd = STDIN_FILENO;
        } else {
            in->fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            if (in->fd < 0)
                throw QuilloraError(CannotOpenFileMessage(name, SystemReason(errno)));
            in->owned = true;
        }
        struct stat st {};
        if (::fstat(in->fd, &st) == 0) {
            if (S_ISDIR(st.st_mode))
                FailToRead(name, SystemReason(EISDIR));
            if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > MaxInputBytes)
                FailToRead(name, "File too large");
            in->regular = S_ISREG(st.st_mode);
        }
        input_ = std::move(in);
        return true;
    }
    return false;
}

void TitleStream::ReadMore()
{
    Input &in = *input_;
    const std::size_t old = in.pending.size();
    in.pending.resize(old + chunkBytes_);
    ssize_t got;
    do
        got = ::read(in.fd, in.pending.data() + old, chunkBytes_);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        in.pending.resize(old);
        FailToRead(*in.name, SystemReason(errno));
    }
    in.pending.resize(old + std::size_t(got));
    in.eof = got == 0;
    if (!in.spooled) {
        in.bytes += std::uint64_t(got);
        bytesRead_.fetch_add(std::uint64_t(got), std::memory_order_relaxed);
        if (in.bytes > MaxInputBytes)
            FailToRead(*in.name, "File too large");
    }

    std::size_t from = old; // the bytes not yet examined
    if (!in.encodingKnown) {
        if (in.pending.size() < 3 && !in.eof)
            return;
        const std::string_view head(in.pending.data(), std::min<std::size_t>(in.pending.size(), 3));
        in.encoding = TextEncoding::Utf8;
        std::size_t mark = 0;
        for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
            if (head.starts_with(ByteOrderMark(e))) {
                in.encoding = e;
                mark = ByteOrderMark(e).size();
                in.decided = true;
                break;
            }
        in.pending.erase(0, mark);
        in.encodingKnown = true;
        from = 0;
    }
    // A zero character makes no text file (the desktop program refuses it alike): a zero byte, or
    // in UTF-16 a zero unit.
    const std::string_view fresh = std::string_view(in.pending).substr(from);
    if (IsUtf16(in.encoding)) {
        if (AnyZeroUnit(in.pending, from & ~std::size_t(1)))
            FailToRead(*in.name, std::string(NotATextFile));
    } else if (std::memchr(fresh.data(), 0, fresh.size()) != nullptr) {
        FailToRead(*in.name, std::string(NotATextFile));
    }
    if (!in.decided && AnyHighByte(fresh))
        DecideEncoding();
}

void TitleStream::DecideEncoding()
{
    // Only ASCII bytes are handed out so far, which read the same in UTF-8 and in Windows-1252:
    // the rest of the input, from the pending bytes on, decides. It is valid UTF-8 or it is
    // Windows-1252 throughout, as the desktop program reads a file whole.
    Input &in = *input_;
    Utf8Check check;
    check.Feed(in.pending);
    std::string piece;
    if (in.regular) {
        // Read ahead from where the reading is, without moving it.
        const off_t at = ::lseek(in.fd, 0, SEEK_CUR);
        std::uint64_t offset = at < 0 ? 0 : std::uint64_t(at);
        while (!check.Failed() && at >= 0 && offset <= MaxInputBytes) {
            piece.resize(CheckPieceBytes);
            const ssize_t got = ::pread(in.fd, piece.data(), piece.size(), off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break; // a failure is met again, and reported, by the reading itself
            piece.resize(std::size_t(got));
            if (std::memchr(piece.data(), 0, piece.size()) != nullptr)
                FailToRead(*in.name, std::string(NotATextFile));
            check.Feed(piece);
            offset += std::uint64_t(got);
        }
    } else {
        // A pipe or a device is read once: its rest goes to a file of the reader's own, checked on
        // the way, and is then read from there.
        const int spool = SpoolFile();
        if (spool < 0)
            FailToRead(*in.name, SystemReason(errno));
        for (;;) {
            piece.resize(CheckPieceBytes);
            ssize_t got;
            do
                got = ::read(in.fd, piece.data(), piece.size());
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                const int err = errno;
                ::close(spool);
                FailToRead(*in.name, SystemReason(err));
            }
            if (got == 0)
                break;
            piece.resize(std::size_t(got));
            in.bytes += std::uint64_t(got);
            bytesRead_.fetch_add(std::uint64_t(got), std::memory_order_relaxed);
            if (in.bytes > MaxInputBytes) {
                ::close(spool);
                FailToRead(*in.name, "File too large");
            }
            if (std::memchr(piece.data(), 0, piece.size()) != nullptr) {
                ::close(spool);
                FailToRead(*in.name, std::string(NotATextFile));
            }
            check.Feed(piece);
            if (const int err = WriteAllBytes(spool, piece); err != 0) {
                ::close(spool);
                FailToRead(*in.name, SystemReason(err));
            }
        }
        ::lseek(spool, 0, SEEK_SET);
        if (in.owned)
            ::close(in.fd);
        in.fd = spool;
        in.owned = true;
        in.spooled = true;
        in.eof = false;
    }
    in.encoding = check.Valid() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    in.decided = true;
}

void TitleStream::FinishLongLine(TitleChunk &chunk)
{
    Input &in = *input_;
    in.inLongLine = false;
    chunk.bytes.clear();
    chunk.titleCount = in.longCore.empty() ? 0 : 1;
    chunk.firstIndex = titleCount_;
    titleCount_ += chunk.titleCount;
    chunk.decoded.reset();
    if (!in.longCore.empty())
        chunk.decoded = std::make_shared<const Text>(std::move(in.longCore));
    in.longCore.clear();
    in.longTail.clear();
    in.longTailOverflow = false;
}

bool TitleStream::TakeChunk(TitleChunk &chunk, std::size_t maxTitles)
{
    Input &in = *input_;
    const std::size_t unit = in.UnitBytes();
    if (in.endedWithCr) {
        if (in.pending.size() < unit && !in.eof)
            return false;
        if (in.pending.size() >= unit && in.Unit(0) == u'\n') {
            in.pending.erase(0, unit);
            in.scanned = 0;
        }
        in.endedWithCr = false;
    }
    chunk.name = in.name;
    chunk.encoding = in.encoding;
    chunk.firstLine = in.line;
    // The bytes examined for a break once are not examined again: a long line costs its length.
    const std::size_t whole = in.pending.size() / unit * unit;

    if (in.inLongLine) {
        const std::size_t end = FirstBreak(in.pending, in.scanned, in.encoding);
        if (end + unit > in.pending.size()) {
            // No break yet: the line goes on.
            in.scanned = whole;
            if (in.eof) {
                in.FeedLongLineBytes(in.pending);
                in.pending.clear();
                in.scanned = 0;
                FinishLongLine(chunk);
                return true;
            }
            if (in.pending.size() >= LongLineBytes) {
                const std::size_t safe = SafeCut(in.pending, in.encoding);
                in.FeedLongLineBytes(std::string_view(in.pending).substr(0, safe));
                in.pending.erase(0, safe);
                in.scanned = in.pending.size() / unit * unit;
            }
            return false;
        }
        in.FeedLongLineBytes(std::string_view(in.pending).substr(0, end));
        std::size_t after = end + unit;
        if (in.Unit(end) == u'\r') {
            if (after + unit <= in.pending.size()) {
                if (in.Unit(after) == u'\n')
                    after += unit;
            } else {
                in.endedWithCr = true;
            }
        }
        in.pending.erase(0, after);
        in.scanned = 0;
        ++in.line;
        FinishLongLine(chunk);
        return true;
    }

    if (in.pending.empty())
        return false;
    std::size_t cut = in.eof ? in.pending.size() : CutAfterLastBreak(in.pending, in.scanned, in.encoding);
    if (cut == 0) {
        in.scanned = whole;
        if (in.pending.size() >= LongLineBytes) {
            const std::size_t safe = SafeCut(in.pending, in.encoding);
            in.inLongLine = true;
            in.FeedLongLineBytes(std::string_view(in.pending).substr(0, safe));
            in.pending.erase(0, safe);
            in.scanned = in.pending.size() / unit * unit;
        }
        return false;
    }
    in.scanned = 0;
    ChunkCounts counts;
    if (IsUtf16(in.encoding)) {
        counts = CountUnits(
            cut / 2, [&](std::size_t i) { return UnitAt(in.pending, 2 * i, in.encoding); }, maxTitles);
        counts.end = counts.end == cut / 2 ? cut : 2 * counts.end;
    } else {
        counts = CountUtf8(std::string_view(in.pending).substr(0, cut), maxTitles);
    }
    cut = counts.end;
    // The chunk takes the read buffer; the bytes after the cut, a line or so, move to a new one.
    chunk.decoded.reset();
    chunk.bytes = std::move(in.pending);
    in.pending.assign(chunk.bytes, cut);
    chunk.bytes.resize(cut);
    const std::size_t cutUnits = cut / unit * unit; // a last odd byte of UTF-16 is no unit
    in.endedWithCr = cutUnits != 0 &&
                     (IsUtf16(in.encoding) ? UnitAt(chunk.bytes, cutUnits - 2, in.encoding)
                                           : char16_t(static_cast<unsigned char>(chunk.bytes[cutUnits - 1]))) == u'\r';
    in.line += counts.lines;
    chunk.titleCount = counts.titles;
    chunk.firstIndex = titleCount_;
    titleCount_ += counts.titles;
    return true;
}

bool TitleStream::NextChunk(TitleChunk &chunk, std::size_t maxTitles)
{
    maxTitles = std::max<std::size_t>(maxTitles, 1);
    for (;;) {
        if (!input_ && !OpenNextInput())
            return false;
        if (input_->encodingKnown && TakeChunk(chunk, maxTitles)) {
            if (chunk.titleCount != 0)
                return true;
            continue; // blank lines only
        }
        if (input_->eof && !input_->inLongLine && input_->pending.empty()) {
            input_.reset();
            continue;
        }
        ReadMore();
    }
}

bool TitleStream::Next(TitleBatch &batch, std::size_t maxTitles, std::size_t maxChars)
{
    batch.titles.clear();
    batch.text.reset();
    while (readyNext_ == ready_.titles.size()) {
        TitleChunk chunk;
        if (!NextChunk(chunk, SIZE_MAX))
            return false;
        chunk.DecodeInto(ready_);
        readyNext_ = 0;
    }
    batch.text = ready_.text;
    batch.firstIndex = ready_.firstIndex + readyNext_;
    std::size_t chars = 0;
    while (readyNext_ < ready_.titles.size() && batch.titles.size() < maxTitles) {
        const TextView title = ready_.titles[readyNext_];
        if (!batch.titles.empty() && chars + title.size() > maxChars)
            break;
        chars += title.size();
        batch.titles.push_back(title);
        ++readyNext_;
    }
    return true;
}

std::size_t CountTitles(const std::vector<std::string> &names)
{
    TitleStream stream(names);
    TitleChunk chunk;
    std::size_t count = 0;
    while (stream.NextChunk(chunk, SIZE_MAX)) {
        // Only a chunk this long can hold a title too long to score; the others need no decoding.
        if (chunk.bytes.size() > MaxTitleChars) {
            TitleBatch batch;
            chunk.DecodeInto(batch);
        }
        count += chunk.titleCount;
    }
    return count;
}

} // namespace quillora::cli
