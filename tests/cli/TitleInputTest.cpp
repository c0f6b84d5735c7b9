/*
 * Checks that titles read piece by piece equal those that TitlesFromBytes gives for the whole
 * input at once. A TitleStream is read in two ways: Next fills batches with decoded titles, while
 * NextChunk hands out chunks that are decoded later by DecodeInto, perhaps on another thread.
 * Streamed and Chunked wrap these two paths and check counts and indices as they go. Later tests
 * cover the choice of encoding, the refusal of zero characters and overlong titles, chunks that
 * outlive their stream, and the limits of a batch.
 */
#include "cli/TitleInput.h"
#include "cli/OrderedRun.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <thread>
#include <unistd.h>

namespace quillora::cli {
namespace {

using quillora::test::TempFolder;

// Every title of the files, read through a stream with the given chunk size, in batches of at
// most three titles.
std::vector<Text> Streamed(const std::vector<std::string> &names, std::size_t chunkBytes)
{
    TitleStream stream(names, chunkBytes);
    // The check runs before anything is read, and the first batch must still start at title 0.
    stream.CheckInputs();
    std::vector<Text> titles;
    TitleBatch batch;
    while (stream.Next(batch, 3, 1000)) {
        // The index runs on across all inputs and does not restart with each file, so it equals
        // the number of titles collected so far.
        EXPECT_EQ(batch.firstIndex, titles.size());
        EXPECT_FALSE(batch.titles.empty());
        EXPECT_LE(batch.titles.size(), 3u);
        // Copied into owning strings, because the views need not stay valid once the batch is
        // filled again.
        for (TextView t : batch.titles)
            titles.emplace_back(t);
    }
    return titles;
}

// Every title of the file, read as chunks of at most maxTitles titles, each decoded on its own.
std::vector<Text> Chunked(const std::string &name, std::size_t chunkBytes, std::size_t maxTitles)
{
    TitleStream stream({name}, chunkBytes);
    std::vector<Text> titles;
    TitleChunk chunk;
    while (stream.NextChunk(chunk, maxTitles)) {
        EXPECT_EQ(chunk.firstIndex, titles.size());
        EXPECT_GE(chunk.titleCount, 1u);
        EXPECT_LE(chunk.titleCount, maxTitles);
        TitleBatch batch;
        chunk.DecodeInto(batch);
        // The reader counts titles before they are decoded, and the firstIndex of every later
        // chunk rests on that count, so decoding has to find exactly as many.
        EXPECT_EQ(batch.titles.size(), chunk.titleCount);
        for (TextView t : batch.titles)
            titles.emplace_back(t);
    }
    return titles;
}

// Puts the little-endian byte order mark FF FE in front, which is what makes the reader choose
// UTF-16.
std::string Utf16LE(TextView t)
{
    return std::string("\xFF\xFE") + EncodeUtf16LE(t);
}

TEST(TitleInput, ChunksGiveTheTitlesOfTheWholeInput)
{
    struct Case {
        const char *name;
        std::string bytes;
    };
    // The length picks both letter and break: 0 gives an empty line with CR LF, 1 gives "b" with
    // CR, 2 gives "cc" with LF. From 26 on the letters start again at "a".
    std::string everyLength; // ASCII lines of 0 to 40 characters, each break in turn
    for (std::size_t n = 0; n <= 40; ++n)
        everyLength += std::string(n, char('a' + n % 26)) + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\r" : "\n");
    // Some literals are split after a hex escape because a following letter such as "c" would be
    // read as another hex digit. In "lines across blocks" the 63 spaces make the CR the 64th byte
    // and the LF the 65th, so a chunk of 64 bytes cuts the pair in two.
    const Case cases[] = {
        {"CR LF, CR and LF", "one\r\ntwo\rthree\n\r\n  four  \r\n\r\rfive"},
        {"ASCII lines of every short length", everyLength},
        {"UTF-8 mark and text", "\xEF\xBB\xBF"
                                "caf\xC3\xA9 \xF0\x9F\x98\x80 smile\n\xE2\x82\xAC euro\n"},
        {"malformed UTF-8", "bad \xE2\x82\n\xC3 lone\n\x80\x80\x80 cont\n\xF0\x9F\x98 cut\n\xE2\x82"},
        {"UTF-16 LE", Utf16LE(u"first\r\nsecond \U0001F600 pair\r\nthird")},
        {"UTF-16 BE", std::string("\xFE\xFF") + EncodeUtf16BE(u"alpha\nbeta\r\n gamma ")},
        {"UTF-16 odd last byte", Utf16LE(u"one\ntwo") + "x"},
        {"mark alone", "\xEF\xBB\xBF"},
        {"two bytes", "ab"},
        {"empty", ""},
        {"blank lines", "\n\n \t \r\n\r"},
        {"Windows-1252", "caf\xE9 cr\xE8me\r\n\x80 euro \x81\n"},
        {"valid UTF-8 after ASCII lines", std::string(3000, 'a') + "\n" + "caf\xC3\xA9\n" + std::string(70, 'b')},
        {"invalid UTF-8 far after valid", "caf\xC3\xA9\n" + std::string(3000, 'c') + "\n\xC3\xA9\xC3\n"},
        {"a sequence cut at the end", std::string(200, 'd') + "\n\xE2\x82"},
        {"UTF-8 mark keeps malformed bytes UTF-8", "\xEF\xBB\xBF\xE9t\xC3\xA9\n"},
        {"lines across blocks", std::string(63, ' ') + "\r\n" + std::string(70, 'a') + "\r" + std::string(64, '\n') +
                                    " b\x01\x7F\xC3\xA9\r\n\r\n" + std::string(130, '\t') + "c\n \n"},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "titles.txt";
        WriteFileAtomic(file, c.bytes);
        const std::vector<Text> whole = TitlesFromBytes(c.bytes);
        // Sizes 1 to 5 cut inside CR LF pairs, UTF-8 sequences and UTF-16 units, while 65536 takes
        // each of these inputs in one piece.
        for (const std::size_t chunk : {1, 2, 3, 5, 64, 1 << 16}) {
            SCOPED_TRACE(chunk);
            EXPECT_EQ(Streamed({file.string()}, chunk), whole);
            for (const std::size_t maxTitles : {1, 2, 1000})
                EXPECT_EQ(Chunked(file.string(), chunk, maxTitles), whole) << maxTitles;
        }
    }
}

// The desktop program's rule for a text file: its mark, else UTF-8 when all of it is valid UTF-8,
// else Windows-1252; and a zero character makes it no text file.
TEST(TitleInput, EachInputIsReadByTheTextFileRuleWhetherAFileOrAPipe)
{
    // Longer than the 65536-byte chunks used below, so the bytes that decide the encoding arrive
    // only after several chunks of plain ASCII.
    const std::string ascii = std::string(200000, 'a') + "\n";
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<Text> titles; // empty: refused as no text file
    };
    // In the third case the late \x80 makes the whole input Windows-1252, so the early bytes C3 A9
    // become two characters instead of one é. The explicit length 9 keeps the zero byte, at which
    // a plain C string would end. U+0100 is stored as 00 01 in little-endian order: a zero byte,
    // but no zero character, and so accepted.
    const Case cases[] = {
        {"Windows-1252 far into the input", ascii + "caf\xE9\n", {Text(200000, u'a'), u"caf\u00e9"}},
        {"UTF-8 far into the input", ascii + "caf\xC3\xA9\n", {Text(200000, u'a'), u"caf\u00e9"}},
        {"UTF-8 then an invalid byte far on",
         "caf\xC3\xA9\n" + ascii + "\x80\n",
         {u"caf\u00c3\u00a9", Text(200000, u'a'), u"\u20ac"}},
        {"a zero byte", std::string("one\ntw\0o\n", 9), {}},
        {"a zero byte far after the decision", "\xC3\xA9\n" + ascii + std::string(1, '\0'), {}},
        {"a zero unit in UTF-16", Utf16LE(std::u16string(u"one\ntw\0o", 9)), {}},
        {"zero bytes of UTF-16 units", Utf16LE(u"\u0100ne\n"), {u"\u0100ne"}},
    };
    ::signal(SIGPIPE, SIG_IGN); // a refused pipe is closed before its writer is done
    TempFolder dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "titles.txt";
        WriteFileAtomic(file, c.bytes);
        for (const bool pipe : {false, true}) {
            SCOPED_TRACE(pipe ? "pipe" : "file");
            std::string name = file.string();
            int fds[2] = {-1, -1};
            std::thread writer;
            if (pipe) {
                ASSERT_EQ(::pipe(fds), 0);
                // Gives the pipe a path, so the stream opens it by name just like the file.
                name = "/proc/self/fd/" + std::to_string(fds[0]);
                // A pipe holds far less than these 200000 bytes, so writing them from the reading
                // thread would block for good. Closing the write end is what lets the reader see
                // the end of the input.
                writer = std::thread([&] {
                    (void)WriteAllBytes(fds[1], c.bytes);
                    ::close(fds[1]);
                });
            }
            try {
                const std::vector<Text> titles = Streamed({name}, 1 << 16);
                // This also catches a missing refusal: the inputs with an empty list do contain
                // text, so titles read from them can't equal it.
                EXPECT_EQ(titles, c.titles);
                EXPECT_EQ(TitlesFromBytes(c.bytes), c.titles);
            } catch (const QuilloraError &e) {
                EXPECT_TRUE(c.titles.empty()) << e.what();
                EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + name + "\". Not a text file");
                EXPECT_THROW(TitlesFromBytes(c.bytes), QuilloraError);
            }
            // The read end is closed before the join. After a refusal the writer may still be
            // blocked on a full pipe, and its write fails only when no reader is left; joining
            // first would hang.
            if (pipe) {
                ::close(fds[0]);
                writer.join();
            }
        }
    }
}

TEST(TitleInput, InputsFollowEachOtherAndStandardInputIsReadOnce)
{
    TempFolder dir;
    WriteFileAtomic(dir / "a.txt", "a1\na2");
    WriteFileAtomic(dir / "b.txt", Utf16LE(u"b1\r\n"));
    // The last line of a.txt has no break, yet "a2" must not run together with what follows. b.txt
    // has another encoding, so the choice is made anew for each input.
    const std::vector<std::string> names{(dir / "a.txt").string(), "-", (dir / "b.txt").string(), "-"};
    EXPECT_EQ(Streamed(names, 4), (std::vector<Text>{u"a1", u"a2", u"b1"})); // the test's stdin is empty
    TitleStream stream(names);
    EXPECT_EQ(stream.TotalBytes(), std::nullopt); // standard input may be a pipe
    // Five bytes: "a1", the line break and "a2".
    EXPECT_EQ(TitleStream({(dir / "a.txt").string()}).TotalBytes(), 5u);
}

TEST(TitleInput, LongLinesAreTrimmedAsTheyComeAndOverlongTitlesRefused)
{
    TempFolder dir;
    // The padding alone is over four times the limit, so a line this long is accepted only if
    // outer blanks don't count towards a title's length.
    const std::string padding(4 * MaxTitleChars + 1000, ' ');
    // The x's span several chunks of 65536 bytes. The cut sequence E2 82 before " end" is invalid
    // UTF-8, so without a mark the whole input is read as Windows-1252.
    const std::string core = "caf\xC3\xA9 " + std::string(300000, 'x') + " \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x82 end";
    struct Case {
        const char *name;
        std::string bytes;
        std::size_t refusedLine; // 0: read like the whole input
    };
    // Blank lines count towards the line number: "a", an empty line and then the long title give
    // 3. Blanks between two words belong to the title, so "w", padding and "w" is too long
    // although it holds only two letters.
    const Case cases[] = {
        {"padded short title", "first\n" + padding + core + padding + "\nlast", 0},
        {"cut inside the title", std::string(4 * MaxTitleChars - 7, '\t') + core + "\r\nnext", 0},
        {"padding only", "a\n" + padding + padding + "\nb", 0},
        {"just short enough", std::string(MaxTitleChars, 'y') + "\n", 0},
        {"one character over", std::string("a\r\n\r\n").append(MaxTitleChars + 1, 'y'), 3},
        {"over in a long line", "\n\n\n" + padding + std::string(MaxTitleChars + 1, 'z') + padding, 4},
        {"two words far apart", "a\nw" + padding + "w\n", 2},
        {"UTF-16 padded short title",
         Utf16LE(u"first\r\n" + Text(2 * MaxTitleChars + 3, u'\t') + u"caf\u00e9 \U0001F600 end" +
                 Text(2 * MaxTitleChars, u' ') + u"\nlast"),
         0},
        {"UTF-16 BE over in a long line",
         std::string("\xFE\xFF") + EncodeUtf16BE(u"a\n" + Text(2 * MaxTitleChars, u' ') + u"w" +
                                                 Text(MaxTitleChars, u'\u00a0') + u"w" + Text(MaxTitleChars, u' ')),
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "long.txt";
        WriteFileAtomic(file, c.bytes);
        if (c.refusedLine == 0) {
            EXPECT_EQ(Streamed({file.string()}, 1 << 16), TitlesFromBytes(c.bytes));
            continue;
        }
        // Read in batches, and in chunks of one title each, so that the lines before are counted
        // across many cuts.
        for (const bool oneByOne : {false, true}) {
            try {
                if (oneByOne)
                    Chunked(file.string(), 1 << 16, 1);
                else
                    Streamed({file.string()}, 1 << 16);
                // Reached only when nothing was thrown. It records the failure and goes on, so the
                // other way of reading is still tried.
                ADD_FAILURE() << "not refused";
            } catch (const QuilloraError &e) {
                EXPECT_EQ(std::string(e.what()), "Line " + std::to_string(c.refusedLine) + " of \"" + file.string() +
                                                     "\" holds a title longer than 1048576 characters.");
            }
        }
    }
}

TEST(TitleInput, ChunksOutliveTheirInputAndTheStream)
{
    // Workers decode chunks after the reader has moved on to the next input, or has ended.
    TempFolder dir;
    WriteFileAtomic(dir / "a.txt", "a1\n" + std::string(MaxTitleChars + 1, 'x') + "\n");
    WriteFileAtomic(dir / "b.txt", "b1\n");
    // Holds the chunks past the end of the stream, so each one must own its bytes as well as the
    // file name and line number that its error message needs.
    std::vector<TitleChunk> chunks;
    {
        TitleStream stream({(dir / "a.txt").string(), (dir / "b.txt").string()});
        TitleChunk chunk;
        // The chunk is moved out and then passed in again, so NextChunk has to be able to fill a
        // moved-from chunk.
        while (stream.NextChunk(chunk, 1))
            chunks.push_back(std::move(chunk));
    }
    // "a1", the overlong title and "b1". The overlong one is handed out like any other chunk and
    // refused only when it is decoded.
    ASSERT_EQ(chunks.size(), 3u);
    TitleBatch batch;
    try {
        chunks[1].DecodeInto(batch);
        ADD_FAILURE() << "not refused";
    } catch (const QuilloraError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Line 2 of \"" + (dir / "a.txt").string() + "\" holds a title longer than 1048576 characters.");
    }
    // The batch was last used by a decode that threw. DecodeInto must start it afresh, so that
    // "b1" is its only title.
    chunks[2].DecodeInto(batch);
    EXPECT_EQ(batch.titles, std::vector<TextView>{u"b1"});
}

TEST(TitleInput, WorkersDecodingChunksNameTheirInput)
{
    // As a run does it: the reader goes on to the next input, or ends, while workers decode.
    TempFolder dir;
    const std::string name = (dir / "lp.txt").string();
    WriteFileAtomic(name, "first\n" + std::string(MaxTitleChars + 5, 'y') + "\n");
    WriteFileAtomic(dir / "b.txt", "b1\nb2\n");
    for (const unsigned jobs : {2u, 4u, 15u}) {
        SCOPED_TRACE(jobs);
        TitleStream stream({name, (dir / "b.txt").string()});
        // Returns an empty task when the input has ended, which tells RunInOrder to stop asking.
        auto next = [&]() -> PieceTask {
            // Each task shares ownership of a chunk of its own, so the bytes live until a worker
            // has decoded them, however far the reader has moved on.
            auto chunk = std::make_shared<TitleChunk>();
            if (!stream.NextChunk(*chunk, 1))
                return {};
            return [chunk](std::string &) {
                TitleBatch batch;
                chunk->DecodeInto(batch);
            };
        };
        try {
            // The error is thrown inside a worker's task and has to come out of this call, on the
            // calling thread, with its message unchanged.
            RunInOrder(jobs, next, [](std::size_t, std::string &) {});
            ADD_FAILURE() << "not refused";
        } catch (const QuilloraError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Line 2 of \"" + name + "\" holds a title longer than 1048576 characters.");
        }
    }
}

TEST(TitleInput, BatchesStayWithinTheirLimits)
{
    TempFolder dir;
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += std::string(std::size_t(10 + i * 7), char('a' + i % 26)) + "\n";
    WriteFileAtomic(dir / "t.txt", bytes);
    TitleStream stream({(dir / "t.txt").string()}, 100);
    TitleBatch batch;
    std::size_t total = 0;
    while (stream.Next(batch, 8, 200)) {
        std::size_t chars = 0;
        for (TextView t : batch.titles)
            chars += t.size();
        // A title longer than the limit must come alone, or the loop could never get past it.
        // Among the short lines the first six make 165 characters and a seventh would make 217, so
        // there the character limit ends the batch before the limit of 8 titles does.
        EXPECT_TRUE(chars <= 200 || batch.titles.size() == 1) << chars;
        EXPECT_LE(batch.titles.size(), 8u);
        total += batch.titles.size();
    }
    EXPECT_EQ(total, 50u);
    // The bytes of the line breaks count too, so after the last title the number equals the file's
    // size.
    EXPECT_EQ(stream.BytesRead(), bytes.size());
}

} // namespace
} // namespace quillora::cli
