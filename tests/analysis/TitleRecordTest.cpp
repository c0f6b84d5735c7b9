/*
 * Checks the tagged text in which a title's results are kept. Elements are appended as opening
 * tag, value and closing tag, JoinTitleRecord wraps three parts in <Z>, and ParseITags reads a
 * value back by its tag. The reader is held both to written expectations and to a step-by-step
 * reference reader, also on random text. The last test covers the work items that carry a row
 * number and a title around <DATASEP/>.
 */
#include "analysis/TitleRecord.h"
#include "reference/TextCleaningReference.h"
#include "support/ExampleRecord.h"

#include <gtest/gtest.h>

#include <random>

namespace quillora {
namespace {

TEST(TitleRecord, ElementsAndWrapper)
{
    Text part;
    AppendElement(part, tags::word_count, u"5");
    AppendElement(part, tags::powerwords_found, u"");
    EXPECT_EQ(part, u"<word_count>5</word_count><powerwords_found></powerwords_found>");
    EXPECT_EQ(JoinTitleRecord(u"a", u"b", u"c"), u"<Z>abc</Z>");
}

TEST(TitleRecord, ParseITagsRules)
{
    // The text is matched without regard to case but the tag is taken as given, so a tag in
    // capitals finds nothing. Opening and closing are matched by their beginnings: in
    // <ab>1</ab><a>2</a> the tag "a" opens at <ab> and closes at </ab>, giving 1. Nested openings
    // must be balanced, or the result is empty.
    struct Case {
        const char *name;
        Text s;
        Text tag;
        Text expected;
    };
    const Case cases[] = {
        {"missing tag", u"<b>x</b>", u"a", u""},
        {"empty text", u"", u"a", u""},
        {"case folded, value keeps case, trimmed", u"<A>  Hello World </A>", u"a", u"Hello World"},
        {"capital tag never matches", u"<a>hello</a>", u"A", u""},
        {"prefix opens, next closing closes", u"<ab>1</ab><a>2</a>", u"a", u"1"},
        {"depth counting", u"<a>x<a>y</a>z</a>", u"a", u"x<a>y</a>z"},
        {"opening without closing", u"<a>xyz", u"a", u""},
        {"unbalanced nesting", u"<a><a>x</a>", u"a", u""},
        {"attributes", u"<body style=x> text </body>", u"body", u"text"},
        {"controls trimmed", u"<a>\t\r\nv\x01</a>", u"a", u"v"},
        {"closing before the opening's end", u"<a</a>", u"a", u""},
        {"empty element", u"<p></p>", u"p", u""},
        {"first element wins", u"<a>1</a><a>2</a>", u"a", u"1"},
        {"whole record without wrapper", u"<Z><a>1</a></Z>", u"z", u"<a>1</a>"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ParseITags(c.s, c.tag), c.expected) << c.name;
        EXPECT_EQ(reference::ParseITags(c.s, c.tag), c.expected) << c.name;
    }
}

TEST(TitleRecord, ParseITagsReadsEveryElementOfARecord)
{
    // Since a tag also opens on a longer tag that starts with it, the shorter of two such tags has
    // to come first in a record; otherwise reading it would return the longer one's value.
    const Text record = test::WinAFreeHolidayRecord();
    EXPECT_EQ(ParseITags(record, tags::powerwords_found), u"win,free");
    EXPECT_EQ(ParseITags(record, tags::powerwords_count), u"2");
    EXPECT_EQ(ParseITags(record, tags::power_suggest), suggest::PowerFew);
    EXPECT_EQ(ParseITags(record, tags::word_count), u"5");
    EXPECT_EQ(ParseITags(record, tags::word_score), u"80");
    EXPECT_EQ(ParseITags(record, tags::char_count), u"24");
    EXPECT_EQ(ParseITags(record, tags::char_score), u"69");
    EXPECT_EQ(ParseITags(record, tags::charcount_suggest), suggest::CharsFew);
    EXPECT_EQ(ParseITags(record, tags::senti_polarity), u"NEG");
    EXPECT_EQ(ParseITags(record, tags::senti_polarity_more), u"Weak negative");
    EXPECT_EQ(ParseITags(record, tags::senti_suggest), suggest::SentiNeg);
    EXPECT_EQ(ParseITags(record, tags::senti_value), u"-2.00");
}

TEST(TitleRecord, ParseITagsMatchesTheStepByStepReader)
{
    // The fixed seed makes a failure repeatable. Each text has one to ten pieces, among them a
    // closing tag without its ">", and is read with five tags, including an empty one and "/a".
    std::mt19937 rng(5);
    static const std::u16string pieces[] = {u"<a>", u"</a>", u"<ab>", u"</ab", u"<A>", u"</A>",
                                            u"x",   u" ",    u">",    u"<",    u"/"};
    static const Text tagsTried[] = {u"a", u"ab", u"", u"/a", u"b"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 20000; ++round) {
        Text s;
        for (int k = round % 10; k >= 0; --k)
            s += pieces[pick(rng)];
        for (const auto &tag : tagsTried)
            ASSERT_EQ(ParseITags(s, tag), reference::ParseITags(s, tag));
    }
}

TEST(TitleRecord, WorkItemSplit)
{
    const auto item = SplitWorkItem(u"12<DATASEP/>my title");
    ASSERT_TRUE(item.row.has_value());
    EXPECT_EQ(*item.row, 12);
    EXPECT_EQ(item.title, u"my title");

    // The split is at the first separator, so a later one stays part of the title.
    const auto twice = SplitWorkItem(u"3<DATASEP/>a<DATASEP/>b");
    EXPECT_EQ(*twice.row, 3);
    EXPECT_EQ(twice.title, u"a<DATASEP/>b");

    const auto plain = SplitWorkItem(u"just a title");
    EXPECT_FALSE(plain.row.has_value());
    EXPECT_EQ(plain.title, u"just a title");

    // A prefix that is not a number still yields a row, 0, unlike a text without a separator,
    // which has no row at all.
    EXPECT_EQ(*SplitWorkItem(u"x<DATASEP/>t").row, 0);
    EXPECT_EQ(MakeWorkItem(7, u"t"), u"7<DATASEP/>t");
    EXPECT_EQ(SplitWorkItem(MakeWorkItem(42, u"a b")).title, u"a b");
}

} // namespace
} // namespace quillora
