#pragma once
// The thirteen values of a title record as the file writers read them.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleRecord.h"

#include <array>

namespace quillora {

inline constexpr std::array<TextView, 13> RecordTags{
    tags::powerwords_found,  tags::powerwords_count,  tags::power_suggest, tags::word_count,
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

// The values of one record: views into the record, or into texts of their own when the record
// had to be read tag by tag. Not copyable: the views may point into the object itself.
class RecordValues {
public:
    RecordValues() = default;
    RecordValues(const RecordValues &) = delete;
    RecordValues &operator=(const RecordValues &) = delete;

    TextView operator[](std::size_t i) const { return views_[i]; }

    // ParseITags(record, RecordTags[i]) for every i. A record in the exact shape the analysis
    // writes ("<Z>", the thirteen elements in order with values free of "<" and ">", "</Z>") is
    // read in one pass without copying; any other text is read tag by tag with ParseITags. The
    // views stay valid while record and this object live.
    void Read(TextView record);
    // Read(values.Record()), taken from the values themselves when the record reads back
    // plainly. The views stay valid while values and this object live.
    void Read(const TitleValues &values);

private:
    std::array<TextView, RecordTags.size()> views_{};
    std::array<Text, RecordTags.size()> owned_;
    Text record_; // the record read, when it had to be written
};

} // namespace quillora
