/*
 * Checks the compact byte form of UTF-16 text: encoding then decoding must return each code unit,
 * unpaired surrogates included, and CompactTextSize must agree with the bytes really written.
 * Fixed cases pin the byte counts, random texts mix in the boundary values, and a last test
 * decodes a cut sequence.
 */
#include "titles/CompactText.h"

#include "common/Codecs.h"

#include <gtest/gtest.h>

#include <random>

namespace quillora {
namespace {

TEST(CompactText, EveryUtf16TextComesBackCodeForCode)
{
    struct Case {
        const char *name;
        Text text;
        std::size_t bytes;
    };
    // Codes below 128, zero included, take one byte, so "a\tb\r\n", NUL and z make 7. A valid pair
    // takes 4 bytes, a lone surrogate 3, and a reversed pair is two lone ones, 3 + 3 = 6.
    const Case cases[] = {
        {"empty", u"", 0},
        {"ASCII with control codes", Text(u"a\tb\r\n") + char16_t(0) + u"z", 7},
        {"two-byte letters", u"caf\u00e9 \u00fc", 8},
        {"three-byte letters", u"\u20ac\u212a", 6},
        {"a valid pair", u"\U0001F600", 4},
        {"a lone high surrogate", Text(1, char16_t(0xD83D)) + u"x", 4},
        {"a lone low surrogate", Text(1, char16_t(0xDE00)), 3},
        {"a reversed pair", Text{char16_t(0xDE00), char16_t(0xD83D)}, 6},
    };
    for (const Case &c : cases) {
        std::string bytes;
        AppendCompactText(bytes, c.text);
        EXPECT_EQ(bytes.size(), c.bytes) << c.name;
        EXPECT_EQ(CompactTextSize(c.text), c.bytes) << c.name;
        EXPECT_EQ(DecodeCompactText(bytes), c.text) << c.name;
    }
    // Texts of valid characters are written as UTF-8.
    EXPECT_EQ(DecodeUtf8([] {
                  std::string b;
                  AppendCompactText(b, u"caf\u00e9 \U0001F600");
                  return b;
              }()),
              u"caf\u00e9 \U0001F600");
}

TEST(CompactText, RandomCodesRoundTrip)
{
    // The fixed seed gives the same texts in every run, so a failing round can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        Text text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i) {
            // Mostly the edges of each encoded length and the surrogates.
            static const char16_t picks[] = {0,      31,     65,     127,    128,    0x7FF,  0x800,
                                             0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
            text.push_back(random() % 3 == 0 ? char16_t(random() % 0x10000) : picks[random() % std::size(picks)]);
        }
        std::string bytes;
        AppendCompactText(bytes, text);
        ASSERT_EQ(DecodeCompactText(bytes), text) << round;
        ASSERT_EQ(CompactTextSize(text), bytes.size()) << round;
    }
}

TEST(CompactText, CutBytesStopWithoutReadingPastTheEnd)
{
    std::string bytes;
    AppendCompactText(bytes, u"ab\u20ac");
    // The euro sign takes three bytes, so the first 3 of 5 hold a, b and one byte of an unfinished
    // sequence, which is dropped.
    EXPECT_EQ(DecodeCompactText(std::string_view(bytes).substr(0, 3)), u"ab");
}

} // namespace
} // namespace quillora
