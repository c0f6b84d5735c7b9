/*
 * Builds the JSON line of one title from its cells, its record and, when given, its insights.
 * Number texts are parsed back into JSON numbers, and the finished object is dumped in one go.
 */
#include "reference/JsonLineReference.h"

#include "analysis/TitleRecord.h"
#include "cli/InsightsOutput.h"
#include "common/Codecs.h"

#include <charconv>

namespace quillora::reference {

nlohmann::ordered_json JsonNumberReference(std::string_view text, bool whole)
{
    if (text.empty())
        return nullptr;
    const char *end = text.data() + text.size();
    if (whole) {
        long long n = 0;
        const auto result = std::from_chars(text.data(), end, n);
        // Parsing must use up the whole text: "7.5" read as a whole number stops at the point and
        // gives null, as does a value out of range.
        if (result.ec != std::errc() || result.ptr != end)
            return nullptr;
        return n;
    }
    double x = 0;
    const auto result = std::from_chars(text.data(), end, x);
    if (result.ec != std::errc() || result.ptr != end)
        return nullptr;
    // from_chars also reads "INF" and "NAN"; the dump writes such doubles as null.
    return x;
}

std::string JsonLineReference(TextView title, const TitleAnalysis &a, const TitleInsights *insights)
{
    const auto text = [&a](TextView tag) { return EncodeUtf8(ParseITags(a.record(), tag)); };
    const auto whole = [](const std::string &s) { return JsonNumberReference(s, true); };
    const auto decimal = [](const std::string &s) { return JsonNumberReference(s, false); };

    // ordered_json keeps insertion order, so the order of the assignments is the order of the keys
    // in the line.
    nlohmann::ordered_json j;
    j["title"] = EncodeUtf8(title);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const Text &cell : a.cells)
        cells.push_back(EncodeUtf8(cell));
    j["cells"] = std::move(cells);
    // The scores are read from cells 5 to 8, so the analysis must hold at least nine cells.
    j["power_score"] = whole(EncodeUtf8(a.cells[5]));
    j["length_score"] = whole(EncodeUtf8(a.cells[6]));
    j["sentiment_score"] = whole(EncodeUtf8(a.cells[7]));
    j["overall_score"] = decimal(EncodeUtf8(a.cells[8]));
    j["powerwords_found"] = text(tags::powerwords_found);
    j["powerwords_count"] = whole(text(tags::powerwords_count));
    j["power_suggest"] = text(tags::power_suggest);
    j["word_count"] = whole(text(tags::word_count));
    j["word_score"] = whole(text(tags::word_score));
    j["wordcount_suggest"] = text(tags::wordcount_suggest);
    j["char_count"] = whole(text(tags::char_count));
    j["char_score"] = whole(text(tags::char_score));
    j["charcount_suggest"] = text(tags::charcount_suggest);
    j["senti_polarity"] = text(tags::senti_polarity);
    j["senti_suggest"] = text(tags::senti_suggest);
    j["senti_polarity_more"] = text(tags::senti_polarity_more);
    j["senti_value"] = decimal(text(tags::senti_value));
    if (insights)
        j["insights"] = cli::InsightsJson(*insights);
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so the
    // added line feed is the only one. Invalid UTF-8 is replaced instead of throwing.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace quillora::reference
