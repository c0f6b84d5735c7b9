/*
 * Gets the values of a title record as views, either from record text or straight from analysis
 * values, and supplies the mark-up and fixed texts that go with them. Record text is first tried
 * against the exact written shape, which needs no copies; text that fails goes through ParseITags
 * into owned_. Analysis values are turned into record text and read from it only when they would
 * not read back plainly.
 */
#include "titles/RecordValues.h"

#include "common/NumberFormat.h"

#include <cstring>

namespace quillora {
namespace {

constexpr TextView RecordOpen = u"<Z>";
constexpr TextView RecordClose = u"</Z>";

// Steps s past piece when s starts with it; otherwise s stays as it was. The size test comes first
// so that memcmp never reads beyond s.
bool Take(TextView &s, TextView piece)
{
    if (s.size() < piece.size() || std::memcmp(s.data(), piece.data(), piece.size() * sizeof(char16_t)) != 0)
        return false;
    s.remove_prefix(piece.size());
    return true;
}

// Reads the record when it has the written shape; in that shape no tag's opening or closing can
// be found anywhere but in its own element (no tag starts with another tag followed by ">" or
// "_" of a later element, and values hold no "<"), so each ParseITags value is the element's
// value trimmed.
bool ReadWrittenShape(TextView s, std::array<TextView, RecordTags.size()> &values)
{
    if (!Take(s, RecordOpen))
        return false;
    for (std::size_t i = 0; i < RecordTags.size(); ++i) {
        const TextView tag = RecordTags[i];
        if (!Take(s, u"<") || !Take(s, tag) || !Take(s, u">"))
            return false;
        std::size_t end = 0;
        while (end < s.size() && s[end] != u'<' && s[end] != u'>')
            ++end;
        // A ">" inside the value, or text that ends before the closing tag, means another shape.
        if (end == s.size() || s[end] != u'<')
            return false;
        values[i] = TrimView(s.substr(0, end));
        s.remove_prefix(end);
        if (!Take(s, u"</") || !Take(s, tag) || !Take(s, u">"))
            return false;
    }
    // Anything after the closing mark-up refuses the record too, although all values are filled by
    // then.
    return s == RecordClose;
}

} // namespace

const std::array<std::string, RecordTags.size() + 1> &RecordMarkup()
{
    static const std::array<std::string, RecordTags.size() + 1> markup = [] {
        const auto tag = [](std::string &m, std::string_view open, TextView name) {
            m.append(open);
            for (const char16_t c : name)
                m.push_back(char(c));
            m.push_back('>');
        };
        std::array<std::string, RecordTags.size() + 1> m;
        tag(m[0], "<", tags::Z);
        // Round i ends piece i and begins piece i + 1: m[0] becomes "<Z>" plus the first opening
        // tag, m[1] the first closing tag plus the second opening tag.
        for (std::size_t i = 0; i < RecordTags.size(); ++i) {
            tag(m[i], "<", RecordTags[i]);
            tag(m[i + 1], "</", RecordTags[i]);
        }
        tag(m.back(), "</", tags::Z);
        return m;
    }();
    return markup;
}

// The spans point to static arrays, so they stay valid for the whole run.
std::span<const TextView> FixedRecordTexts(std::size_t i)
{
    static constexpr TextView Power[] = {suggest::PowerFew, suggest::PowerSome, suggest::PowerMany};
    static constexpr TextView Words[] = {suggest::WordsFew, suggest::WordsMany, suggest::WordsRight};
    static constexpr TextView Chars[] = {suggest::CharsFew, suggest::CharsRight, suggest::CharsMany};
    static constexpr TextView Codes[] = {polarity::Neg, polarity::Neu, polarity::Pos};
    static constexpr TextView Senti[] = {suggest::SentiNeg, suggest::SentiNeu, suggest::SentiPos};
    static constexpr TextView Bands[] = {polarity::StrongPositive, polarity::WeakPositive, polarity::Neutral,
                                         polarity::WeakNegative, polarity::StrongNegative};
    switch (i) {
    case PowerSuggest:
        return Power;
    case WordcountSuggest:
        return Words;
    case CharcountSuggest:
        return Chars;
    case SentiPolarity:
        return Codes;
    case SentiSuggest:
        return Senti;
    case SentiPolarityMore:
        return Bands;
    default:
        return {};
    }
}

void RecordValues::Read(TextView record)
{
    if (ReadWrittenShape(record, views_))
        return;
    // Overwrites every view, including those a failed first attempt has already set.
    for (std::size_t i = 0; i < RecordTags.size(); ++i) {
        owned_[i] = ParseITags(record, RecordTags[i]);
        views_[i] = owned_[i];
    }
}

void RecordValues::Read(const TitleValues &values)
{
    if (!values.RecordReadsBackPlainly()) {
        // Kept in a member because the views will point into it.
        record_ = values.Record();
        Read(record_);
        return;
    }
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const auto own = [this](std::size_t i, Text text) {
        // The view is taken from the member after the move, as a short text's characters can
        // change address when moved.
        owned_[i] = std::move(text);
        views_[i] = owned_[i];
    };
    // Trimmed because reading from record text trims the values too.
    views_[PowerwordsFound] = TrimView(power.found);
    own(PowerwordsCount, RecordNumberText(power.count));
    views_[PowerSuggest] = power.suggestion;
    own(WordCount, RecordNumberText(length.words));
    own(WordScore, RecordNumberText(std::size_t(length.wordScore)));
    views_[WordcountSuggest] = length.wordSuggestion;
    own(CharCount, RecordNumberText(length.chars));
    own(CharScore, RecordNumberText(std::size_t(length.charScore)));
    views_[CharcountSuggest] = length.charSuggestion;
    views_[SentiPolarity] = sentiment.polarity;
    views_[SentiSuggest] = sentiment.suggestion;
    views_[SentiPolarityMore] = sentiment.band;
    own(SentiValue, FormatFixedText(sentiment.value, 2));
}

} // namespace quillora
