#pragma once
// The fields of one title's result as an object (a JSON line of the command-line tool, and every
// other caller that hands a title's result out as named values): their names in order, their
// types, where each value comes from and what it means. Numbers carry the digits of the table's
// cells and of the title record, never a score's unrounded value, so that a result read back
// matches the CSV line of the same title.

#include "titles/RecordValues.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quillora {

enum class ResultType {
    String,      // text
    StringArray, // a list of texts
    Integer,     // a whole number; null when its text holds none
    Number,      // a number with a fraction (written with at least one decimal); null likewise
    Boolean,
    Object, // named fields of their own (InsightsResultFields)
};

// The name the documentation gives the type: "string", "string array", "integer", "number",
// "boolean", "object".
constexpr std::string_view ResultTypeName(ResultType type)
{
    constexpr std::string_view names[] = {"string", "string array", "integer", "number", "boolean", "object"};
    return names[static_cast<std::size_t>(type)];
}

enum class ResultSource {
    Title,    // the title as read
    Cells,    // the nine cells of the table row, in column order
    Cell,     // the table cell at `index`
    Record,   // the record value at `index` (RecordTags)
    Insights, // the title's insights
};

struct ResultField {
    std::string_view name;
    ResultType type;
    ResultSource source;
    std::size_t index; // of the cell or the record value; 0 otherwise
    std::string_view meaning;
};

// The fields in their order. "insights" is there only when insights were asked for.
inline constexpr std::array<ResultField, 20> TitleResultFields{{
    {"title", ResultType::String, ResultSource::Title, 0, "the title as read: trimmed, its letter case kept"},
    {"cells", ResultType::StringArray, ResultSource::Cells, 0,
     "the nine cells of the table row: title record, title with bold mark-up, power words, characters, words, "
     "power, length, sentiment and overall score"},
    {"power_score", ResultType::Integer, ResultSource::Cell, 5, "power score, 0 to 100, as its cell shows it"},
    {"length_score", ResultType::Integer, ResultSource::Cell, 6, "length score, 0 to 100, as its cell shows it"},
    {"sentiment_score", ResultType::Integer, ResultSource::Cell, 7, "sentiment score, 0 to 100, as its cell shows it"},
    {"overall_score", ResultType::Number, ResultSource::Cell, 8,
     "overall score with the two decimals of its cell (0.45 power + 0.35 length + 0.20 sentiment)"},
    {"powerwords_found", ResultType::String, ResultSource::Record, PowerwordsFound,
     "the entries of the power-word list found, in list order, joined by commas"},
    {"powerwords_count", ResultType::Integer, ResultSource::Record, PowerwordsCount, "how many entries were found"},
    {"power_suggest", ResultType::String, ResultSource::Record, PowerSuggest, "advice on power words"},
    {"word_count", ResultType::Integer, ResultSource::Record, WordCount, "words in the title"},
    {"word_score", ResultType::Integer, ResultSource::Record, WordScore, "score of the word count"},
    {"wordcount_suggest", ResultType::String, ResultSource::Record, WordcountSuggest, "advice on the word count"},
    {"char_count", ResultType::Integer, ResultSource::Record, CharCount, "characters in the title"},
    {"char_score", ResultType::Integer, ResultSource::Record, CharScore, "score of the character count"},
    {"charcount_suggest", ResultType::String, ResultSource::Record, CharcountSuggest, "advice on the character count"},
    {"senti_polarity", ResultType::String, ResultSource::Record, SentiPolarity, "NEG, NEU or POS"},
    {"senti_suggest", ResultType::String, ResultSource::Record, SentiSuggest, "advice on the sentiment"},
    {"senti_polarity_more", ResultType::String, ResultSource::Record, SentiPolarityMore,
     "Strong positive, Weak positive, Neutral, Weak negative or Strong negative"},
    {"senti_value", ResultType::Number, ResultSource::Record, SentiValue,
     "positive minus negative sentiment, two decimals as in the title record"},
    {"insights", ResultType::Object, ResultSource::Insights, 0, "the title's insights (below), when asked for"},
}};

// The fields of the insights object, each named by its path inside it (a dot between levels).
struct InsightsResultField {
    std::string_view path;
    ResultType type;
    std::string_view meaning;
};

inline constexpr std::array<InsightsResultField, 31> InsightsResultFields{{
    {"type", ResultType::String, "headline type: list, how-to, question, command or statement"},
    {"reading", ResultType::Object, "reading level"},
    {"reading.words", ResultType::Integer, "words counted for the reading level"},
    {"reading.sentences", ResultType::Integer, "sentences counted"},
    {"reading.syllables", ResultType::Integer, "syllables counted"},
    {"reading.reading_ease", ResultType::Number, "Flesch reading ease, two decimals"},
    {"reading.grade", ResultType::Number, "Flesch-Kincaid grade, two decimals"},
    {"reading.wording", ResultType::String, "the reading ease in words, from very easy to very difficult"},
    {"search", ResultType::Object, "the title in a search result"},
    {"search.shown", ResultType::String, "the title as shown there"},
    {"search.cut", ResultType::Boolean, "whether it is cut"},
    {"search.width_px", ResultType::Number, "its width in pixels, two decimals"},
    {"search.limit_px", ResultType::Number, "the width in pixels that a search result shows"},
    {"phone_subject", ResultType::Object, "the title as an e-mail subject on a phone"},
    {"phone_subject.shown", ResultType::String, "the subject as shown there"},
    {"phone_subject.cut", ResultType::Boolean, "whether it is cut"},
    {"desktop_subject", ResultType::Object, "the title as an e-mail subject on a desktop"},
    {"desktop_subject.shown", ResultType::String, "the subject as shown there"},
    {"desktop_subject.cut", ResultType::Boolean, "whether it is cut"},
    {"balance", ResultType::Object, "the balance of words"},
    {"balance.words", ResultType::Integer, "words counted for the balance"},
    {"balance.common", ResultType::Integer, "common words"},
    {"balance.common_percent", ResultType::Number, "their share in percent, two decimals"},
    {"balance.uncommon", ResultType::Integer, "uncommon words"},
    {"balance.uncommon_percent", ResultType::Number, "their share in percent, two decimals"},
    {"balance.emotional", ResultType::Integer, "emotional words"},
    {"balance.emotional_percent", ResultType::Number, "their share in percent, two decimals"},
    {"balance.power", ResultType::Integer, "power words"},
    {"balance.power_percent", ResultType::Number, "their share in percent, two decimals"},
    {"first_words", ResultType::String, "the first three words"},
    {"last_words", ResultType::String, "the last three words"},
}};

} // namespace quillora
