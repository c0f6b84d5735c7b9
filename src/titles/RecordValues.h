#pragma once
// The thirteen values of a title record as the file writers read them.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"

#include <array>
#include <charconv>
#include <span>
#include <string>
#include <string_view>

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

// The mark-up of a record in the shape TitleValues::Record writes it, in ASCII: piece 0 before the
// first value, piece i between values i - 1 and i, the last after the last value.
const std::array<std::string, RecordTags.size() + 1> &RecordMarkup();

// The fixed texts that value i (a RecordValue) holds when the analysis wrote it: the three
// suggestions of a kind, the polarity codes, the five wordings; none for the other values.
std::span<const TextView> FixedRecordTexts(std::size_t i);

// The numbers of record pieces as ASCII digits (RecordNumberText's and FormatFixed's), for a sink
// Derived whose Ascii(std::string_view) writes them.
template <class Derived> class RecordDigitsSink {
public:
    void Number(std::size_t n)
    {
        char digits[24];
        Out().Ascii(
            std::string_view(digits, std::size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)));
    }
    void Fixed(Extended v, int decimals)
    {
        char digits[ShortFixedRoom];
        if (const std::size_t n = FormatShortFixed(v, decimals, digits); n != 0)
            Out().Ascii(std::string_view(digits, n));
        else
            Out().Ascii(FormatFixed(v, decimals));
    }

private:
    Derived &Out() { return static_cast<Derived &>(*this); }
};

// Hands values.Record() to sink in pieces, in order: sink.Markup(i) for RecordMarkup()[i], and for
// value i sink.Text(i, text) (the found entries untrimmed, and the fixed texts), sink.Number(n) (a
// count or a whole score, as RecordNumberText writes it) or sink.Fixed(v, 2) (the sentiment value).
// Only for values whose sentiment scoring was not stopped: a stopped one writes no sentiment part.
template <class Sink> void WriteRecordPieces(const TitleValues &values, Sink &sink)
{
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    sink.Markup(0);
    sink.Text(PowerwordsFound, TextView(power.found));
    sink.Markup(1);
    sink.Number(std::size_t(power.count));
    sink.Markup(2);
    sink.Text(PowerSuggest, power.suggestion);
    sink.Markup(3);
    sink.Number(length.words);
    sink.Markup(4);
    sink.Number(std::size_t(length.wordScore));
    sink.Markup(5);
    sink.Text(WordcountSuggest, length.wordSuggestion);
    sink.Markup(6);
    sink.Number(length.chars);
    sink.Markup(7);
    sink.Number(std::size_t(length.charScore));
    sink.Markup(8);
    sink.Text(CharcountSuggest, length.charSuggestion);
    sink.Markup(9);
    sink.Text(SentiPolarity, sentiment.polarity);
    sink.Markup(10);
    sink.Text(SentiSuggest, sentiment.suggestion);
    sink.Markup(11);
    sink.Text(SentiPolarityMore, sentiment.band);
    sink.Markup(12);
    sink.Fixed(sentiment.value, 2);
    sink.Markup(13);
}

} // namespace quillora
