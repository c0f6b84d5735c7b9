/*
 * Checks RecordValues, filled by a single Read, against ParseITags, which looks up one tag per
 * call: first on known values, then over damaged copies of the same record, where the two must
 * still agree.
 */
#include "titles/RecordValues.h"

#include "common/TextRoutines.h"
#include "support/ExampleRecord.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// ASSERT_EQ leaves only this helper at the first differing tag, so the caller goes on with its
// next record. The order of RecordTags must match the indexes of RecordValues.
void ExpectSameAsParseITags(TextView record)
{
    RecordValues values;
    values.Read(record);
    for (std::size_t i = 0; i < RecordTags.size(); ++i)
        ASSERT_EQ(Text(values[i]), ParseITags(record, RecordTags[i])) << "tag " << i;
}

TEST(RecordValues, WrittenRecordGivesEveryValue)
{
    const Text record = test::WinAFreeHolidayRecord();
    RecordValues v;
    v.Read(record);
    EXPECT_EQ(v[PowerwordsFound], u"win,free");
    EXPECT_EQ(v[SentiPolarity], u"NEG");
    EXPECT_EQ(v[SentiPolarityMore], u"Weak negative");
    EXPECT_EQ(v[SentiValue], u"-2.00");
    ExpectSameAsParseITags(test::WinAFreeHolidayRecord());
}

// Every one-character change of a written record reads as ParseITags reads it.
TEST(RecordValues, AgreesWithParseITagsOnDamagedRecords)
{
    const Text record = test::WinAFreeHolidayRecord();
    const Text inserts[] = {u"<", u">", u" ", u"X", u"</senti_value>", u"<word_count>"};
    // Runs up to and including size() so that text is also inserted after the last character.
    // Erasing and upper-casing need a character at i, hence the check below.
    for (std::size_t i = 0; i <= record.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < record.size()) {
            Text cut = record;
            cut.erase(i, 1);
            ExpectSameAsParseITags(cut);
            Text upper = record;
            upper[i] = UnicodeUpperChar(upper[i]);
            ExpectSameAsParseITags(upper);
            ExpectSameAsParseITags(TextView(record).substr(0, i));
        }
        for (const Text &ins : inserts) {
            Text more = record;
            more.insert(i, ins);
            ExpectSameAsParseITags(more);
        }
    }
    ExpectSameAsParseITags(u"");
    ExpectSameAsParseITags(u"<Z></Z>");
}

} // namespace
} // namespace quillora
