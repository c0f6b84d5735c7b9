/*
 * Checks the conversions between byte strings and UTF-16 text, the choice of an encoding for a
 * file's bytes, and the splitting and joining of lines. The table tests walk a list of named cases
 * and print the name with a failure, so one bad row does not hide the rest. The UTF-8 validity
 * check is instead compared with a plain reference version, exhaustively for short strings and at
 * random for longer ones. Two ways of detecting an encoding are covered: one uses a fallback the
 * caller can pass, the other looks at the bytes when there is no mark.
 */
#include "common/Codecs.h"
#include "reference/Utf8Reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quillora {
namespace {

TEST(Codecs, Windows1252RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const Text text = DecodeWindows1252(all);
    // Fatal, because the indexing below would run past the end of a shorter text.
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0x92], u'\u2019');
    EXPECT_EQ(text[0x80], u'\u20AC');
    EXPECT_EQ(text[0x81], u'\u0081'); // an undefined byte keeps its code
    EXPECT_EQ(text[0xE9], u'\u00E9');
    EXPECT_EQ(EncodeWindows1252(text), all);
}

TEST(Codecs, Windows1252MarksWhatItCannotHold)
{
    EXPECT_EQ(EncodeWindows1252(u"don\u2019t"), "don\x92t");
    // U+0080 is refused because byte 0x80 belongs to the euro sign. The last character is two
    // UTF-16 units and gives a question mark for each of them.
    EXPECT_EQ(EncodeWindows1252(u"\u4E2D\u0080x\U0001F600"), "??x??");
}

TEST(Codecs, Utf8DecodingReplacesMalformedSequences)
{
    struct Case {
        const char *name;
        std::string bytes;
        Text expected;
    };
    // Some literals are split because a hex escape swallows the hex digits that follow it: "\x80b"
    // would be one escape. A malformed sequence is expected to give a single U+FFFD for its whole
    // length, so ED A0 80 gives one and not three.
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"two and three bytes", "\xC3\xA9\xE2\x80\x99", u"\u00E9\u2019"},
        {"four bytes become a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"truncated at end", "a\xE2\x80", u"a\uFFFD"},
        {"interrupted",
         "\xE2\x80"
         "a",
         u"\uFFFDa"},
        {"overlong", "\xC0\xAF", u"\uFFFD"},
        {"surrogate encoded", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead",
         "\xFF"
         "a",
         u"\uFFFDa"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
    EXPECT_EQ(EncodeUtf8(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form, so the bytes of U+FFFD are written for it. The text is
    // built from a number because a string literal may not name a surrogate.
    EXPECT_EQ(EncodeUtf8(Text(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD"
                                                            "a");
}

TEST(Codecs, ByteOrderMarkSelectsTheEncoding)
{
    struct Case {
        const char *name;
        std::string bytes;
        TextEncoding encoding;
        bool mark;
        Text expected;
    };
    // The UTF-16 rows pass a length, since a string made from a plain literal would end at its
    // first zero byte. In the last row the five bytes are the mark, one whole unit and half a
    // unit; the half is dropped.
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBFh\xC3\xA9", TextEncoding::Utf8, true, u"h\u00E9"},
        {"utf-16 le mark", std::string("\xFF\xFEh\0", 4), TextEncoding::Utf16LE, true, u"h"},
        {"utf-16 be mark", std::string("\xFE\xFF\0h", 4), TextEncoding::Utf16BE, true, u"h"},
        {"no mark uses the fallback", "h\xE9", TextEncoding::Windows1252, false, u"h\u00E9"},
        {"odd last byte dropped", std::string("\xFF\xFEh\0x", 5), TextEncoding::Utf16LE, true, u"h"},
    };
    for (const auto &c : cases) {
        const auto d = DecodeDetectingBom(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.hadByteOrderMark, c.mark) << c.name;
        EXPECT_EQ(d.text, c.expected) << c.name;
    }
    // With the fallback of the table's unmarked row, C3 A9 would become two characters; the
    // encoding passed here makes it one.
    EXPECT_EQ(DecodeDetectingBom("h\xC3\xA9", TextEncoding::Utf8).text, u"h\u00E9");
    // Two bytes for one character: no mark is written in front.
    EXPECT_EQ(EncodeAs(u"h", TextEncoding::Utf16BE), std::string("\0h", 2));
}

TEST(Codecs, Utf8CheckEqualsThePlainOne)
{
    // Every string of one or two bytes, and of three from a lead byte; four bytes from the values
    // at the edges of the ranges;
    // and longer random strings with runs of ASCII before and after, where whole words are passed.
    std::string b;
    // Reads b by reference, so the loops below need only refill it before each call.
    const auto same = [&] { return IsValidUtf8(b) == reference::IsValidUtf8(b); };
    for (int n = 1; n <= 3; ++n) {
        b.assign(std::size_t(n), '\0');
        // Three-byte strings start at C0 00 00, so the first byte runs from C0 to FF. A lower
        // first byte is ASCII or a stray continuation and has no bearing on how the next two
        // combine.
        for (std::uint32_t v = n == 3 ? 0xC00000u : 0; v < (1u << (8 * n)); ++v) {
            // The highest byte goes first: v = 0xC3A9 with n = 2 gives C3, then A9.
            for (int k = 0; k < n; ++k)
                b[std::size_t(k)] = char(v >> (8 * (n - 1 - k)));
            ASSERT_TRUE(same()) << n << " bytes " << v;
        }
    }
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                   0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF7, 0xF8, 0xFF};
    b.assign(4, '\0');
    for (unsigned char c0 : edges)
        for (unsigned char c1 : edges)
            for (unsigned char c2 : edges)
                for (unsigned char c3 : edges) {
                    b = {char(c0), char(c1), char(c2), char(c3)};
                    ASSERT_TRUE(same()) << int(c0) << ' ' << int(c1) << ' ' << int(c2) << ' ' << int(c3);
                }
    // The fixed seed lets a failing round be repeated from its printed number.
    std::mt19937 rng(11);
    for (int round = 0; round < 100000; ++round) {
        // Up to 19 letters, up to 5 edge bytes, then up to 19 letters again, so the unusual bytes
        // fall at varying offsets within a word.
        b.assign(rng() % 20, 'a');
        const std::size_t middle = rng() % 6;
        for (std::size_t k = 0; k < middle; ++k)
            b.push_back(char(edges[rng() % std::size(edges)]));
        b.append(rng() % 20, 'z');
        ASSERT_TRUE(same()) << round;
    }
}

TEST(Codecs, TextFilesReadByMarkThenUtf8ThenWindows1252)
{
    struct Case {
        const char *name;
        std::string bytes;
        TextEncoding encoding;
        Text expected;
    };
    // Pure ASCII is reported as Windows-1252, since its text is the same either way; without a
    // mark, UTF-8 needs at least one valid longer sequence. One bad sequence turns the whole file
    // to Windows-1252, where ED A0 80 reads as three characters.
    const Case cases[] = {
        {"utf-8 mark wins", "\xEF\xBB\xBFh\xC3\xA9", TextEncoding::Utf8, u"h\u00E9"},
        {"utf-16 le mark", std::string("\xFF\xFE\xE9\0", 4), TextEncoding::Utf16LE, u"\u00E9"},
        {"valid utf-8 without a mark", "caf\xC3\xA9 \xF0\x9F\x98\x80", TextEncoding::Utf8, u"caf\u00E9 \U0001F600"},
        {"plain ascii", "cafe", TextEncoding::Windows1252, u"cafe"},
        {"lone high byte is windows-1252", "caf\xE9", TextEncoding::Windows1252, u"caf\u00E9"},
        {"overlong form is not utf-8", "\xC0\xAF", TextEncoding::Windows1252, u"\u00C0\u00AF"},
        {"encoded surrogate is not utf-8", "\xED\xA0\x80", TextEncoding::Windows1252, u"\u00ED\u00A0\u20AC"},
        {"cut sequence at the end", "ab\xC3", TextEncoding::Windows1252, u"ab\u00C3"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1252, u"\u00F4\u0090\u20AC\u20AC"},
    };
    for (const auto &c : cases) {
        const auto d = DecodeTextFile(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.text, c.expected) << c.name;
    }
}

TEST(Codecs, LineSplitting)
{
    struct Case {
        const char *name;
        Text text;
        std::vector<Text> lines;
    };
    // A break ends a line and does not start one, so "a\n\n" holds "a" and an empty line but no
    // third.
    const Case cases[] = {
        {"empty", u"", {}},
        {"no break", u"a", {u"a"}},
        {"final break adds nothing", u"a\r\n", {u"a"}},
        {"each kind", u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
        {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
        {"empty last line kept", u"a\n\n", {u"a", u""}},
        {"only a break", u"\n", {u""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.name;
    // The last line gets its break too. That keeps an empty last line apart from none when the
    // text is split again.
    EXPECT_EQ(JoinLinesCrLf({u"a", u""}), u"a\r\n\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), u"");
}

} // namespace
} // namespace quillora
