#include "analysis/TitlePreview.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(TitlePreview, WidthsFromTheSearchFont)
{
    // Liberation Sans advances at 2048 units per em: space 569, "a" 1139, "W" 1933, "i" 455.
    EXPECT_DOUBLE_EQ(SearchTitleWidth(u""), 0);
    EXPECT_DOUBLE_EQ(SearchTitleWidth(u"a"), 1139 * 20.0 / 2048);
    EXPECT_DOUBLE_EQ(SearchTitleWidth(u"W i"), (1933 + 569 + 455) * 20.0 / 2048);
    // A character outside the font, and a surrogate pair, count as one missing-glyph box each.
    EXPECT_DOUBLE_EQ(SearchTitleWidth(u"\u4E00"), SearchTitleWidth(u"\U0001F600"));
}

TEST(TitlePreview, SearchResultCutAtAWordWithRoomForTheEllipsis)
{
    const Text fits(54, u'a'); // 54 × 11.12 px = 600.6 px: just too wide
    EXPECT_GT(SearchTitleWidth(fits), SearchTitleWidthLimitPx);
    EXPECT_FALSE(SearchResultPreview(Text(53, u'a')).cut);

    Text words;
    for (int i = 0; i < 20; ++i)
        words += u"word ";
    words.pop_back();
    const auto p = SearchResultPreview(words);
    EXPECT_TRUE(p.cut);
    ASSERT_GE(p.shown.size(), 4u);
    EXPECT_EQ(p.shown.substr(p.shown.size() - 4), u" ...");
    EXPECT_LE(SearchTitleWidth(p.shown), SearchTitleWidthLimitPx);
    EXPECT_EQ(p.shown.substr(p.shown.size() - 8), u"word ...");
    // One more word would not fit.
    EXPECT_GT(SearchTitleWidth(p.shown.substr(0, p.shown.size() - 4) + u" word ..."), SearchTitleWidthLimitPx);

    // A single word too wide for the line is cut inside it.
    const auto oneWord = SearchResultPreview(Text(80, u'a'));
    EXPECT_TRUE(oneWord.cut);
    EXPECT_LE(SearchTitleWidth(oneWord.shown), SearchTitleWidthLimitPx);
}

TEST(TitlePreview, SubjectCutPoints)
{
    struct Case {
        const char *name;
        Text title;
        std::size_t length;
        Text shown;
        bool cut;
    };
    const Case cases[] = {
        {"fits exactly", Text(41, u'x'), 41, Text(41, u'x'), false},
        {"one over, no space: cut inside", Text(42, u'x'), 41, Text(40, u'x') + u"\u2026", true},
        {"cut after the last whole word", u"The quick brown fox jumps over the lazy dog again", 41,
         u"The quick brown fox jumps over the lazy\u2026", true},
        {"spaces before the cut are dropped", u"aaaa  bbbb  cccc", 12, u"aaaa  bbbb\u2026", true},
        {"desktop length", u"The quick brown fox jumps over the lazy dog again and again and again", 60,
         u"The quick brown fox jumps over the lazy dog again and again\u2026", true},
    };
    for (const auto &c : cases) {
        const auto p = SubjectPreview(c.title, c.length);
        EXPECT_EQ(p.shown, c.shown) << c.name;
        EXPECT_EQ(p.cut, c.cut) << c.name;
        EXPECT_LE(p.shown.size(), c.length) << c.name;
        // A preview made again from its own shown text, into itself, sees the text whole.
        TitlePreview again;
        again.shown = c.title;
        SubjectPreview(again.shown, c.length, again);
        EXPECT_EQ(again.shown, c.shown) << c.name;
        again.shown = c.title;
        SearchResultPreview(again.shown, SearchTitleWidth(c.title), again);
        EXPECT_EQ(again.shown, SearchResultPreview(c.title).shown) << c.name;
    }
}

} // namespace
} // namespace quillora
