#pragma once
// The title record: tag names, suggestion and polarity texts, element writing, the tag reader
// ParseITags and the work item "row<DATASEP/>title". Every tag name and fixed value is spelled
// here once.

#include "common/Text.h"

#include <optional>

namespace quillora {

namespace tags {
inline constexpr TextView Z = u"Z";
inline constexpr TextView powerwords_found = u"powerwords_found";
inline constexpr TextView powerwords_count = u"powerwords_count";
inline constexpr TextView power_suggest = u"power_suggest";
inline constexpr TextView word_count = u"word_count";
inline constexpr TextView word_score = u"word_score";
inline constexpr TextView wordcount_suggest = u"wordcount_suggest";
inline constexpr TextView char_count = u"char_count";
inline constexpr TextView char_score = u"char_score";
inline constexpr TextView charcount_suggest = u"charcount_suggest";
inline constexpr TextView senti_polarity = u"senti_polarity";
inline constexpr TextView senti_suggest = u"senti_suggest";
inline constexpr TextView senti_polarity_more = u"senti_polarity_more";
inline constexpr TextView senti_value = u"senti_value";
} // namespace tags

namespace suggest {
inline constexpr TextView PowerFew = u"Your title could use some power words. Try re-writing your title to include "
                                     u"power words that will induce emotional response.";
inline constexpr TextView PowerSome = u"Your title might perform better with more power words. Try inserting more "
                                      u"powerful emotional words into your title.";
inline constexpr TextView PowerMany = u"Great! Your title contains a good density of power words.";
// "it's score" is the program's text as shown, spelled so on purpose.
inline constexpr TextView WordsFew =
    u"Your title is light on words. Try re-writing your title to use about 6-7 words to improve it's score.";
inline constexpr TextView WordsMany = u"Your title is a bit wordy. Try reducing the number of words in your title to "
                                      u"about 6-7 to make it easier to read.";
inline constexpr TextView WordsRight = u"Your title length is just right to maximize response";
inline constexpr TextView CharsFew = u"Your title is a little short. A longer title will improve it's seo value.";
inline constexpr TextView CharsRight = u"Your title is just the right length for maximum response.";
inline constexpr TextView CharsMany =
    u"Your title is a bit long. Try reducing the length of your title to improve it's seo value.";
inline constexpr TextView SentiNeg =
    u"Your title shows a strong negative sentiment. Titles that convey stronger emotion tend to perform better.";
inline constexpr TextView SentiNeu = u"Your title shows a neutral sentiment. Titles that convey strong positive or "
                                     u"negative emotions tend to perform better.";
inline constexpr TextView SentiPos =
    u"Your title shows positive sentiment. Titles that convey positive emotion tend to perform the best.";
} // namespace suggest

// The polarity codes and their wordings.
namespace polarity {
inline constexpr TextView Neg = u"NEG";
inline constexpr TextView Neu = u"NEU";
inline constexpr TextView Pos = u"POS";
inline constexpr TextView StrongPositive = u"Strong positive";
inline constexpr TextView WeakPositive = u"Weak positive";
inline constexpr TextView Neutral = u"Neutral";
inline constexpr TextView WeakNegative = u"Weak negative";
inline constexpr TextView StrongNegative = u"Strong negative";
} // namespace polarity

// A count or a whole score as the record writes it: plain decimal digits, which is also what the
// general number format writes for whole values below 10^15, a bound no count of a title or of
// a power-word list can reach.
Text RecordNumberText(std::size_t n);

// Appends "<tag>value</tag>" to record.
void AppendElement(Text &record, TextView tag, TextView value);

// "<Z>" + the three parts + "</Z>".
Text JoinTitleRecord(TextView powerPart, TextView lengthPart, TextView sentimentPart);

// The value of the first element named tag in s (tag in lower case, without brackets), trimmed;
// empty when there is none. The search folds A-Z to lower case, the opening may be a prefix
// ("<word" opens at "<word_count>"), nested openings of the same prefix are counted, and an
// opening without a matching closing gives empty text.
Text ParseITags(TextView s, TextView tag);

inline constexpr TextView DataSeparator = u"<DATASEP/>";

struct WorkItem {
    std::optional<long long> row; // set when the item carries a row number
    Text title;
};

// Splits "row<DATASEP/>title" at the first marker; an item without the marker is a plain title.
// The row text is converted as an integer would be (invalid text gives row 0).
WorkItem SplitWorkItem(TextView item);
// "row<DATASEP/>title".
Text MakeWorkItem(long long row, TextView title);

} // namespace quillora
