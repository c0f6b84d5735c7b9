/*
 * Checks how a welcome answer is taken apart: ParseWelcomeAnswer cuts it at bars into image
 * address, link address, height and text, and WelcomeImageHeight turns the height field into a
 * number or no value.
 */
#include "web/WelcomeAnswer.h"

#include <gtest/gtest.h>

using namespace quillora;

TEST(WelcomeAnswer, FieldsSplitAtTheFirstThreeBars)
{
    struct Case {
        const char *name;
        const char16_t *answer;
        WelcomeAnswer expected;
    };
    // The last piece is the text however few bars there are: in i|l|rest the second bar ends the
    // link, rest becomes the text and the height stays empty.
    const Case cases[] = {
        {"four fields",
         u"https://i/p.png|https://l/|300|<b>Hi</b>",
         {u"https://i/p.png", u"https://l/", u"300", u"<b>Hi</b>"}},
        {"bars inside the text stay", u"i|l|1|a|b|c", {u"i", u"l", u"1", u"a|b|c"}},
        {"no bar: all of it is the text", u"ERROR", {u"", u"", u"", u"ERROR"}},
        {"one bar", u"i|rest", {u"i", u"", u"", u"rest"}},
        {"two bars", u"i|l|rest", {u"i", u"l", u"", u"rest"}},
        {"empty fields", u"|||", {u"", u"", u"", u""}},
        {"empty answer", u"", {u"", u"", u"", u""}},
    };
    for (const Case &c : cases) {
        const WelcomeAnswer a = ParseWelcomeAnswer(c.answer);
        EXPECT_EQ(a.imageUrl, c.expected.imageUrl) << c.name;
        EXPECT_EQ(a.linkUrl, c.expected.linkUrl) << c.name;
        EXPECT_EQ(a.heightField, c.expected.heightField) << c.name;
        EXPECT_EQ(a.text, c.expected.text) << c.name;
    }
}

TEST(WelcomeAnswer, HeightOnlyFromAWholeNumber)
{
    struct Case {
        const char16_t *field;
        std::optional<int> expected;
    };
    // Numbers that fit an int are brought into range, so -5 gives 0 and 999999 gives the maximum.
    // 99999999999 does not fit and gives no value, just like text that is no number; a leading
    // blank is refused as well.
    const Case cases[] = {
        {u"300", 300},
        {u"+40", 40},
        {u"0", 0},
        {u"-5", 0},
        {u"999999", MaxWelcomeImageHeight},
        {u"abc", std::nullopt},
        {u"", std::nullopt},
        {u"12px", std::nullopt},
        {u" 12", std::nullopt},
        {u"1.5", std::nullopt},
        {u"99999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WelcomeImageHeight(c.field), c.expected);
}
