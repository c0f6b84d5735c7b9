#include "titles/RecordValues.h"

#include "common/TextRoutines.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

Text WrittenRecord()
{
    Text power, length, senti;
    AppendElement(power, tags::powerwords_found, u"win,free");
    AppendElement(power, tags::powerwords_count, u"2");
    AppendElement(power, tags::power_suggest, suggest::PowerFew);
    AppendElement(length, tags::word_count, u"5");
    AppendElement(length, tags::word_score, u"80");
    AppendElement(length, tags::wordcount_suggest, suggest::WordsFew);
    AppendElement(length, tags::char_count, u"24");
    AppendElement(length, tags::char_score, u"69");
    AppendElement(length, tags::charcount_suggest, suggest::CharsFew);
    AppendElement(senti, tags::senti_polarity, u"NEG");
    AppendElement(senti, tags::senti_suggest, suggest::SentiNeg);
    AppendElement(senti, tags::senti_polarity_more, u"Weak negative");
    AppendElement(senti, tags::senti_value, u"-2.00");
    return JoinTitleRecord(power, length, senti);
}

void ExpectSameAsParseITags(TextView record)
{
    RecordValues values;
    values.Read(record);
    for (std::size_t i = 0; i < RecordTags.size(); ++i)
        ASSERT_EQ(Text(values[i]), ParseITags(record, RecordTags[i])) << "tag " << i;
}

TEST(RecordValues, WrittenRecordGivesEveryValue)
{
    const Text record = WrittenRecord();
    RecordValues v;
    v.Read(record);
    EXPECT_EQ(v[PowerwordsFound], u"win,free");
    EXPECT_EQ(v[SentiPolarity], u"NEG");
    EXPECT_EQ(v[SentiPolarityMore], u"Weak negative");
    EXPECT_EQ(v[SentiValue], u"-2.00");
    ExpectSameAsParseITags(WrittenRecord());
}

// Every one-character change of a written record reads as ParseITags reads it.
TEST(RecordValues, AgreesWithParseITagsOnDamagedRecords)
{
    const Text record = WrittenRecord();
    const Text inserts[] = {u"<", u">", u" ", u"X", u"</senti_value>", u"<word_count>"};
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
