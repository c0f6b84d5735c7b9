#include "cli/InsightsOutput.h"

#include "common/Codecs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quillora::cli {
namespace {

constexpr std::string_view kHeadings[] = {
    "Headline Type",   "Reading Ease",         "Grade Level",         "Syllables",       "Search Width",
    "Search Cut",      "Phone Subject Cut",    "Desktop Subject Cut", "Common Words",    "Uncommon Words",
    "Emotional Words", "Power Words In Title", "First Three Words",   "Last Three Words"};

void AppendField(std::string &line, std::string_view value)
{
    line += ",\"";
    // Quotes inside are doubled; the runs between them go in whole.
    for (std::size_t quote; (quote = value.find('"')) != std::string_view::npos; value.remove_prefix(quote + 1)) {
        line.append(value.substr(0, quote + 1));
        line.push_back('"');
    }
    line.append(value);
    line.push_back('"');
}

// The value with one decimal, as printf's "%.1f" writes it (to_chars is bound to the same digits).
void AppendOneDecimalField(std::string &line, double value)
{
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    AppendField(line, std::string_view(buf, std::size_t(written.ptr - buf)));
}

void AppendNumberField(std::string &line, int value)
{
    char buf[16];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    AppendField(line, std::string_view(buf, std::size_t(written.ptr - buf)));
}

std::string_view YesNo(bool value)
{
    return value ? "yes" : "no";
}

double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

void AppendInsightsHeadings(std::string &line)
{
    for (std::string_view h : kHeadings)
        AppendField(line, h);
}

void AppendInsightsFields(std::string &line, const TitleInsights &r)
{
    AppendField(line, HeadlineTypeName(r.type));
    AppendOneDecimalField(line, r.reading.readingEase);
    AppendOneDecimalField(line, r.reading.grade);
    AppendNumberField(line, r.reading.syllables);
    AppendOneDecimalField(line, r.searchWidthPx);
    AppendField(line, YesNo(r.search.cut));
    AppendField(line, YesNo(r.phoneSubject.cut));
    AppendField(line, YesNo(r.desktopSubject.cut));
    AppendNumberField(line, r.balance.common);
    AppendNumberField(line, r.balance.uncommon);
    AppendNumberField(line, r.balance.emotional);
    AppendNumberField(line, r.balance.power);
    AppendField(line, EncodeUtf8(r.firstWords));
    AppendField(line, EncodeUtf8(r.lastWords));
}

nlohmann::ordered_json InsightsJson(const TitleInsights &r)
{
    const auto preview = [](const TitlePreview &p) {
        nlohmann::ordered_json j;
        j["shown"] = EncodeUtf8(p.shown);
        j["cut"] = p.cut;
        return j;
    };
    nlohmann::ordered_json j;
    j["type"] = std::string(HeadlineTypeName(r.type));
    nlohmann::ordered_json reading;
    reading["words"] = r.reading.words;
    reading["sentences"] = r.reading.sentences;
    reading["syllables"] = r.reading.syllables;
    reading["reading_ease"] = Rounded(r.reading.readingEase, 2);
    reading["grade"] = Rounded(r.reading.grade, 2);
    reading["wording"] = std::string(ReadingEaseWording(r.reading.readingEase));
    j["reading"] = std::move(reading);
    nlohmann::ordered_json search = preview(r.search);
    search["width_px"] = Rounded(r.searchWidthPx, 2);
    search["limit_px"] = SearchTitleWidthLimitPx;
    j["search"] = std::move(search);
    j["phone_subject"] = preview(r.phoneSubject);
    j["desktop_subject"] = preview(r.desktopSubject);
    const WordBalance &b = r.balance;
    nlohmann::ordered_json balance;
    balance["words"] = b.words;
    // Shares to two places that add up to 100.
    const std::array<double, 4> shares = RoundedShares(b, 2);
    const std::pair<const char *, int> groups[] = {
        {"common", b.common}, {"uncommon", b.uncommon}, {"emotional", b.emotional}, {"power", b.power}};
    for (std::size_t i = 0; i < 4; ++i) {
        balance[groups[i].first] = groups[i].second;
        balance[std::string(groups[i].first) + "_percent"] = shares[i];
    }
    j["balance"] = std::move(balance);
    j["first_words"] = EncodeUtf8(r.firstWords);
    j["last_words"] = EncodeUtf8(r.lastWords);
    return j;
}

} // namespace quillora::cli
