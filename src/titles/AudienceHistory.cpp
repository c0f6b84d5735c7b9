/*
 * Turns the bytes of a CSV file into checked history rows. The text is decoded once and then
 * walked by the same record reader two or three times: for the heading, for the scale of a rate
 * column when there are no usable counts, and for the rows. Columns are settled before a data row
 * is read, and the rate scale before a rate is stored. Bad values throw with their line, while
 * rows without a title or exposure are only counted.
 */
#include "titles/AudienceHistory.h"

#include "common/Codecs.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace quillora {
namespace {

// These lists are in order of preference and must stay in lower case: Find compares them as they
// stand with lower-cased headings, so a capital here would never match.
constexpr std::array<std::string_view, 4> TitleNames = {"title", "subject", "headline", "subject line"};
constexpr std::array<std::string_view, 3> CountNames = {"clicks", "opens", "unique opens"};
constexpr std::array<std::string_view, 6> ExposureNames = {"impressions", "recipients", "sent",
                                                           "views",       "delivered",  "emails sent"};
constexpr std::array<std::string_view, 5> RateNames = {"ctr", "open rate", "click rate", "click-through rate", "rate"};

// The form in which headings and caller's names are compared: " Subject " becomes "subject". Only
// A to Z change case.
std::string Lower(TextView s)
{
    return EncodeUtf8(AsciiLower(TrimView(s)));
}

std::string Quoted(const std::string &s)
{
    return "\"" + s + "\"";
}

std::string Listed(const std::vector<Text> &heading)
{
    std::string list;
    for (const Text &h : heading)
        list += (list.empty() ? "" : ", ") + Quoted(EncodeUtf8(h));
    return list.empty() ? "none" : list;
}

// The usual names as a phrase for messages, such as "Title, Subject, Headline or Subject line".
// Each name must hold at least one character, since the first is capitalised in place.
template <std::size_t N> std::string Wanted(const std::array<std::string_view, N> &names)
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        std::string name(names[i]);
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + name;
    }
    return list;
}

// A column the file does not have.
constexpr std::size_t NoColumn = SIZE_MAX;

// Resolves names to positions in the heading and words the errors. It keeps references only, so
// the heading and file name must outlive it.
class Columns {
public:
    Columns(const std::vector<Text> &heading, const std::string &file) : heading_(heading), file_(file) {}

    // The column named (letter case and blanks around it ignored), or the first of the usual names.
    template <std::size_t N>
    std::size_t Find(const std::optional<std::string> &named, const std::array<std::string_view, N> &usual) const
    {
        // A name the caller gave is binding: when it is not in the heading this throws and does
        // not fall back on the usual names. With a name given, NoColumn is therefore never
        // returned.
        if (named) {
            if (const std::size_t at = Index(Lower(DecodeUtf8(*named))); at != NoColumn)
                return at;
            throw QuilloraError("No column " + Quoted(*named) + " in " + Quoted(file_) +
                                " (found: " + Listed(heading_) + ").");
        }
        // The order of the list decides, not the order in the file: with "Subject" before "Title"
        // in the heading, "title" is still the one found.
        for (std::string_view name : usual)
            if (const std::size_t at = Index(std::string(name)); at != NoColumn)
                return at;
        return NoColumn;
    }

    std::string Missing(std::string_view what, const std::string &usual, std::string_view option) const
    {
        return "No " + std::string(what) + " column in " + Quoted(file_) + " (looked for " + usual +
               "; found: " + Listed(heading_) + "). Name it with " + std::string(option) + ".";
    }

    // The heading as the file spells it. The position must be a real one, so callers rule out
    // NoColumn first.
    std::string Name(std::size_t at) const { return EncodeUtf8(heading_[at]); }

private:
    // Expects a name already in lower case. Of two equal headings the leftmost is found.
    std::size_t Index(const std::string &lower) const
    {
        for (std::size_t i = 0; i < heading_.size(); ++i)
            if (Lower(heading_[i]) == lower)
                return i;
        return NoColumn;
    }
    const std::vector<Text> &heading_;
    const std::string &file_;
};

// A value of the file: plain decimal notation with an optional "%" (then divided by 100).
struct Number {
    double value = 0;
    bool percent = false;
};

// Reads a field as a finite number or throws with its line. A row too short to have the column
// gives an empty field, which is refused like other text that is no number.
Number ReadNumber(const CsvRecord &r, std::size_t column, const std::string &columnName)
{
    const Text field = column < r.fields.size() ? Trim(r.fields[column]) : Text();
    std::string ascii = EncodeUtf8(field);
    Number n;
    if (!ascii.empty() && ascii.back() == '%') {
        n.percent = true;
        ascii.pop_back();
    }
    char *end = nullptr;
    // The character test comes first because strtod alone would also take "inf", "nan" and
    // hexadecimal.
    const bool plain = !ascii.empty() && ascii.find_first_not_of("+-.0123456789eE") == std::string::npos;
    n.value = plain ? std::strtod(ascii.c_str(), &end) : 0;
    // The end pointer catches leftovers such as "1-2", which passes the character test, and
    // isfinite catches an overflow such as "1e999".
    if (!plain || end != ascii.c_str() + ascii.size() || !std::isfinite(n.value))
        throw QuilloraError("Line " + std::to_string(r.line) + ": " + Quoted(EncodeUtf8(field)) + " in column " +
                            Quoted(columnName) + " is not a number.");
    // "12.5%" becomes 0.125 here, and the flag tells the caller that the division is done.
    if (n.percent)
        n.value /= 100;
    return n;
}

std::string Shown(double v)
{
    // Fifteen significant digits with sign, point and exponent fit well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

} // namespace

// A state machine over the text: quoted says whether commas and line ends are data, fieldStarted
// whether a quote can still open the field. Blank lines are not passed on, but they count in the
// line numbers.
void ForEachCsvRecord(TextView text, std::size_t maxFieldChars, const std::function<bool(const CsvRecord &)> &onRecord)
{
    bool stopped = false;
    CsvRecord record;
    std::size_t used = 0; // fields of record in use; the others keep their storage for later records
    bool quoted = false, fieldStarted = false;
    std::size_t line = 1;
    record.line = 1;
    const auto field = [&]() -> Text & {
        if (used == record.fields.size())
            record.fields.emplace_back();
        return record.fields[used];
    };
    const auto add = [&](char16_t c) {
        Text &f = field();
        // Tested before the append, so a field of exactly maxFieldChars passes. The line named is
        // the one the record starts on, not the one reached.
        if (f.size() >= maxFieldChars)
            throw QuilloraError("Line " + std::to_string(record.line) + ": a field is longer than " +
                                std::to_string(maxFieldChars) + " characters (is a quote left open?).");
        f += c;
    };
    const auto endField = [&] {
        field();
        ++used;
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line is no record.
        if (!(used == 1 && TrimView(record.fields[0]).empty())) {
            // Drops fields left over from a longer earlier record, so the receiver sees only this
            // record's own.
            record.fields.resize(used);
            stopped = !onRecord(record);
        }
        // Later characters are appended to these texts, so they must be empty before the next
        // record.
        for (Text &f : record.fields)
            f.clear();
        used = 0;
    };
    field();
    for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
        const char16_t c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote: "a""b" in the file gives a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                add(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // A line end inside quotes stays in the field but still advances the count. CR LF
                // counts once, at its LF.
                if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n')))
                    ++line;
                add(c);
            }
            continue;
        }
        // Only a quote at the very start opens a quoted field; in ab"c it is an ordinary
        // character. Text after a closing quote joins the same field.
        if (c == u'"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRecord();
            record.line = ++line;
        } else {
            add(c);
            fieldStarted = true;
        }
    }
    if (!stopped && (fieldStarted || !record.fields[used].empty() || used > 0))
        endRecord();
}

std::vector<CsvRecord> ParseCsv(TextView text)
{
    std::vector<CsvRecord> records;
    ForEachCsvRecord(text, SIZE_MAX, [&records](const CsvRecord &r) {
        // The record is copied, since its buffers are cleared and reused after this call.
        records.push_back(r);
        return true;
    });
    return records;
}

AudienceHistory ReadAudienceHistory(std::string_view bytes, const std::string &fileName,
                                    const HistoryColumnNames &names)
{
    // The records are read one at a time, never held together: the heading first, then (for rates)
    // the rate column, then the rows.
    const Text text = DecodeTextFile(bytes).text;
    std::vector<Text> heading;
    ForEachCsvRecord(text, MaxHistoryFieldChars, [&heading](const CsvRecord &r) {
        heading = r.fields;
        return false;
    });
    // Walks the text again from the top and leaves out the first record, the heading. Blank lines
    // above the heading do no harm, as both walks skip them alike.
    const auto eachRow = [&text](const std::function<void(const CsvRecord &)> &onRow) {
        bool first = true;
        ForEachCsvRecord(text, MaxHistoryFieldChars, [&](const CsvRecord &r) {
            if (!first)
                onRow(r);
            first = false;
            return true;
        });
    };
    const Columns columns(heading, fileName);
    AudienceHistory h;

    const std::size_t title = columns.Find(names.title, TitleNames);
    if (title == NoColumn)
        throw QuilloraError(columns.Missing("title", Wanted(TitleNames), "--title-column"));
    // Naming a count or exposure column rules out rates, so a missing partner is reported instead
    // of a rate column being taken quietly.
    const bool countsNamed = names.count || names.exposure;
    const std::size_t rate = countsNamed ? NoColumn : columns.Find(names.rate, RateNames);
    const std::size_t count = names.rate ? NoColumn : columns.Find(names.count, CountNames);
    const std::size_t exposure = names.rate ? NoColumn : columns.Find(names.exposure, ExposureNames);
    const std::size_t group = names.group ? columns.Find(names.group, std::array<std::string_view, 0>{}) : NoColumn;
    // Counts win when both count and exposure are there. A file with clicks and a rate but no
    // exposure is read by its rate.
    h.rateOnly = (count == NoColumn || exposure == NoColumn) && rate != NoColumn;
    if (!h.rateOnly && count == NoColumn)
        throw QuilloraError(columns.Missing("count or rate", Wanted(CountNames) + " or " + Wanted(RateNames),
                                            "--count-column and --exposure-column, or --rate-column"));
    if (!h.rateOnly && exposure == NoColumn)
        throw QuilloraError(columns.Missing("exposure", Wanted(ExposureNames), "--exposure-column"));
    h.titleColumn = columns.Name(title);
    if (h.rateOnly) {
        h.rateColumn = columns.Name(rate);
    } else {
        h.countColumn = columns.Name(count);
        h.exposureColumn = columns.Name(exposure);
    }
    if (group != NoColumn)
        h.groupColumn = columns.Name(group);

    // Rates written as plain numbers above 1 anywhere in the column are percentages throughout.
    bool ratesArePercent = false;
    if (h.rateOnly)
        eachRow([&](const CsvRecord &r) {
            // One value above 1 settles it: 0.8 and 3.5 in a column mean 0.008 and 0.035. This
            // needs a pass of its own, because 0.8 may come first.
            ratesArePercent = ratesArePercent || ReadNumber(r, rate, h.rateColumn).value > 1;
        });

    std::map<Text, std::int64_t> tests;
    eachRow([&](const CsvRecord &r) {
        HistoryRow row;
        row.line = r.line;
        row.title = title < r.fields.size() ? Trim(r.fields[title]) : Text();
        const std::string at = "Line " + std::to_string(r.line) + ": ";
        if (h.rateOnly) {
            const Number n = ReadNumber(r, rate, h.rateColumn);
            // A value written with "%" was already divided by ReadNumber and must not be divided
            // again.
            row.rate = n.percent || !ratesArePercent ? n.value : n.value / 100;
            if (row.rate < 0 || row.rate > 1)
                throw QuilloraError(at + "the rate " + Shown(row.rate) + " is not between 0 and 1 (0% and 100%).");
        } else {
            row.count = ReadNumber(r, count, h.countColumn).value;
            row.exposure = ReadNumber(r, exposure, h.exposureColumn).value;
            if (row.count < 0 || row.exposure < 0)
                throw QuilloraError(at + "a count or exposure is negative (" + Shown(row.count) + " " + h.countColumn +
                                    ", " + Shown(row.exposure) + " " + h.exposureColumn + ").");
            // Checked before the zero exposure below: 5 clicks of 0 are an error, while 0 of 0 is
            // only skipped.
            if (row.count > row.exposure)
                throw QuilloraError(at + Shown(row.count) + " " + h.countColumn + " are more than " +
                                    Shown(row.exposure) + " " + h.exposureColumn + ".");
            if (row.exposure == 0) {
                ++h.skippedNoExposure;
                return;
            }
            row.rate = row.count / row.exposure;
        }
        // Comes after the number checks, so a row without a title still throws on a bad value. A
        // row lacking both title and exposure counts once, as without exposure.
        if (row.title.empty()) {
            ++h.skippedEmptyTitle;
            return;
        }
        if (group != NoColumn) {
            const Text key = group < r.fields.size() ? Trim(r.fields[group]) : Text();
            // A new key gets the number of tests met so far and a known key keeps its own: A, B, A
            // give 0, 1, 0. Rows with a blank key share one test.
            row.group = tests.emplace(key, std::int64_t(tests.size())).first->second;
        }
        h.rows.push_back(std::move(row));
    });
    return h;
}

} // namespace quillora
