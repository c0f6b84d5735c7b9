#include "cli/TitleInput.h"

#include "common/Codecs.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    for (std::size_t i = bytes.size(); i > from; --i)
        if (bytes[i - 1] == '\n' || bytes[i - 1] == '\r')
            return i;
    return 0;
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

} // namespace

std::vector<Text> TitlesFromBytes(std::string_view bytes)
{
    const Text text = DecodeDetectingBom(bytes, TextEncoding::Utf8).text;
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
    std::string name;
    int fd = -1;
    bool owned = false;
    bool eof = false;
    bool encodingKnown = false;
    TextEncoding encoding = TextEncoding::Utf8;
    std::uint64_t bytes = 0;
    std::string pending;      // bytes read and not yet decoded
    std::size_t line = 0;     // line breaks passed
    bool endedWithCr = false; // the text decoded last ended with CR, so a leading LF ends no line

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
                FailTooLong(name, line + 1);
            longCore += longTail;
            longTail.clear();
            longCore.push_back(c);
            if (longCore.size() > MaxTitleChars)
                FailTooLong(name, line + 1);
        }
    }
};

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
        in->name = name;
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
        }
        input_ = std::move(in);
        return true;
    }
    return false;
}

void TitleStream::TakeDecoded(Text decoded)
{
    Input &in = *input_;
    auto text = std::make_shared<const Text>(std::move(decoded));
    TextView rest = *text;
    if (in.endedWithCr && !rest.empty() && rest.front() == u'\n')
        rest.remove_prefix(1);
    in.endedWithCr = !rest.empty() && rest.back() == u'\r';

    Ready ready;
    ready.text = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(u"\r\n");
        const TextView line = rest.substr(0, end);
        if (in.inLongLine) {
            in.FeedLongLine(line);
            if (end == TextView::npos)
                break; // the line goes on in the next text
            // The long line is this text's first: its title, with a text of its own, goes first.
            FinishLongLine();
        } else {
            const TextView title = TrimView(line);
            if (title.size() > MaxTitleChars)
                FailTooLong(in.name, in.line + 1);
            if (!title.empty())
                ready.titles.push_back(title);
        }
        if (end == TextView::npos)
            break;
        ++in.line;
        const std::size_t breakLength = rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n' ? 2 : 1;
        rest.remove_prefix(end + breakLength);
    }
    if (!ready.titles.empty())
        readyQueue_.push_back(std::move(ready));
}

void TitleStream::FinishLongLine()
{
    Input &in = *input_;
    in.inLongLine = false;
    if (!in.longCore.empty()) {
        auto own = std::make_shared<const Text>(std::move(in.longCore));
        readyQueue_.push_back(Ready{own, {TextView(*own)}, 0});
    }
    in.longCore.clear();
    in.longTail.clear();
    in.longTailOverflow = false;
}

bool TitleStream::Fill()
{
    for (;;) {
        if (!input_ && !OpenNextInput())
            return false;
        Input &in = *input_;
        if (in.eof) {
            input_.reset();
            continue;
        }
        const std::size_t scannedBefore = in.pending.size();
        const std::size_t old = in.pending.size();
        in.pending.resize(old + chunkBytes_);
        ssize_t got;
        do
            got = ::read(in.fd, in.pending.data() + old, chunkBytes_);
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            in.pending.resize(old);
            FailToRead(in.name, SystemReason(errno));
        }
        in.pending.resize(old + std::size_t(got));
        in.eof = got == 0;
        in.bytes += std::uint64_t(got);
        bytesRead_.fetch_add(std::uint64_t(got), std::memory_order_relaxed);
        if (in.bytes > MaxInputBytes)
            FailToRead(in.name, "File too large");

        std::size_t scanFrom = scannedBefore;
        if (!in.encodingKnown) {
            if (in.pending.size() < 3 && !in.eof)
                continue;
            const std::string_view head(in.pending.data(), std::min<std::size_t>(in.pending.size(), 3));
            in.encoding = TextEncoding::Utf8;
            std::size_t mark = 0;
            for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
                if (head.starts_with(ByteOrderMark(e))) {
                    in.encoding = e;
                    mark = ByteOrderMark(e).size();
                    break;
                }
            in.pending.erase(0, mark);
            in.encodingKnown = true;
            scanFrom = 0;
        }

        const std::size_t queued = readyQueue_.size();
        if (in.eof) {
            // The last line needs no break.
            TakeDecoded(DecodeAs(in.pending, in.encoding));
            in.pending.clear();
            if (in.inLongLine)
                FinishLongLine();
        } else if (const std::size_t cut = CutAfterLastBreak(in.pending, scanFrom, in.encoding); cut != 0) {
            TakeDecoded(DecodeAs(std::string_view(in.pending).substr(0, cut), in.encoding));
            in.pending.erase(0, cut);
        } else if (in.pending.size() >= LongLineBytes) {
            const std::size_t safe = SafeCut(in.pending, in.encoding);
            in.inLongLine = true;
            in.endedWithCr = false;
            in.FeedLongLine(DecodeAs(std::string_view(in.pending).substr(0, safe), in.encoding));
            in.pending.erase(0, safe);
        }
        if (readyQueue_.size() > queued)
            return true;
    }
}

bool TitleStream::Next(TitleBatch &batch, std::size_t maxTitles, std::size_t maxChars)
{
    batch.titles.clear();
    batch.text.reset();
    while (readyQueue_.empty())
        if (!Fill())
            return false;
    Ready &ready = readyQueue_.front();
    batch.text = ready.text;
    batch.firstIndex = titleCount_;
    std::size_t chars = 0;
    while (ready.next < ready.titles.size() && batch.titles.size() < maxTitles) {
        const TextView title = ready.titles[ready.next];
        if (!batch.titles.empty() && chars + title.size() > maxChars)
            break;
        chars += title.size();
        batch.titles.push_back(title);
        ++ready.next;
    }
    titleCount_ += batch.titles.size();
    if (ready.next == ready.titles.size())
        readyQueue_.pop_front();
    return true;
}

std::size_t CountTitles(const std::vector<std::string> &names)
{
    TitleStream stream(names);
    TitleBatch batch;
    std::size_t count = 0;
    while (stream.Next(batch, SIZE_MAX, SIZE_MAX))
        count += batch.titles.size();
    return count;
}

} // namespace quillora::cli
