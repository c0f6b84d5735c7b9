#pragma once
// The thirteen values of a title record as the file writers read them.

#include "analysis/TitleRecord.h"

#include <array>

namespace quillora {

inline constexpr std::array<TextView, 13> RecordTags{
    tags::powerwords_found,  tags::powerwords_count, tags::power_suggest,  tags::word_count,
    tags::word_score,        tags::wordcount_suggest, tags::char_count,    tags::char_score,
    tags::charcount_suggest, tags::senti_polarity,    tags::senti_suggest, tags::senti_polarity_more,
    tags::senti_value};

// The position of each tag in RecordTags.
enum RecordValue : std::size_t {
    PowerwordsFound,
    PowerwordsCount,
    PowerSuggest,
    WordCount,
    WordScore,
    WordcountSuggest,
    CharCount,
    CharScore,
    CharcountSuggest,
    SentiPolarity,
    SentiSuggest,
    SentiPolarityMore,
    SentiValue,
};

using RecordValues = std::array<Text, RecordTags.size()>;

// ParseITags(record, RecordTags[i]) for every i. A record in the exact shape the analysis writes
// ("<Z>", the thirteen elements in order with values free of "<" and ">", "</Z>") is read in one
// pass; any other text is read tag by tag with ParseITags.
RecordValues ReadRecordValues(TextView record);

} // namespace quillora
