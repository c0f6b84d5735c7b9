#include "titles/CsvFormat.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "titles/RecordValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {
namespace {

constexpr std::array<std::string_view, 16> CsvHeadings{"Title",
                                                       "Power Words Found",
                                                       "Power Words Count",
                                                       "Power Score",
                                                       "Power Words Notes",
                                                       "Word Count",
                                                       "Word Count Score",
                                                       "Word Count Notes",
                                                       "Character Count",
                                                       "Character Count Score",
                                                       "Character Count Notes",
                                                       "Length Score",
                                                       "Sentiment Polarity",
                                                       "Sentimental Value",
                                                       "Sentimental Score",
                                                       "Overall Score"};

void AppendQuotedBytes(std::string &out, std::string_view utf8)
{
    for (char c : utf8) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
}

void AppendQuoted(std::string &out, std::string_view utf8, bool first)
{
    if (!first)
        out.push_back(',');
    out.push_back('"');
    AppendQuotedBytes(out, utf8);
    out.push_back('"');
}

// The field value as UTF-8 between double quotes. Plain ASCII, the usual case, is measured in one
// pass and written in a second into room made once.
void AppendField(std::string &out, TextView value, bool first = false)
{
    // Both tests are one OR over all codes, without a branch, so the loop is vectorised.
    char16_t seen = 0;
    char16_t quoted = 0;
    for (char16_t c : value) {
        seen |= c;
        quoted |= char16_t(c == u'"');
    }
    const std::size_t quotes = quoted != 0 ? std::size_t(std::count(value.begin(), value.end(), u'"')) : 0;
    if (seen >= 0x80) {
        if (!first)
            out.push_back(',');
        out.push_back('"');
        AppendQuotedBytes(out, EncodeUtf8(value));
        out.push_back('"');
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + value.size() + quotes + (first ? 2 : 3));
    char *p = out.data() + at;
    if (!first)
        *p++ = ',';
    *p++ = '"';
    if (quotes == 0) {
        for (std::size_t i = 0; i < value.size(); ++i)
            p[i] = char(value[i]);
        p += value.size();
    } else {
        for (char16_t c : value) {
            if (c == u'"')
                *p++ = '"';
            *p++ = char(c);
        }
    }
    *p = '"';
}

} // namespace

CsvColumns FindCsvColumns(std::span<const Text> headings)
{
    CsvColumns c;
    c.title = GetColIndex(headings, heading::Title);
    c.powerScore = GetColIndex(headings, heading::PowerScore);
    c.lengthScore = GetColIndex(headings, heading::LengthScore);
    c.sentiScore = GetColIndex(headings, heading::SentiScore);
    c.overallScore = GetColIndex(headings, heading::OverallScore);
    return c;
}

void AppendCsvHeadingLine(std::string &out)
{
    bool first = true;
    for (std::string_view h : CsvHeadings) {
        AppendQuoted(out, h, first);
        first = false;
    }
    out += "\r\n";
}

void AppendCsvLine(std::string &out, const TitleRow &row, const CsvColumns &columns)
{
    RecordValues v;
    v.Read(row[RecordColumn]);
    // Only a title with a "<" can hold mark-up; any other is written as it stands.
    const TextView title = CellAt(row, columns.title);
    if (title.find(u'<') == TextView::npos)
        AppendField(out, title, true);
    else
        AppendField(out, StripHTML(title), true);
    AppendField(out, v[PowerwordsFound]);
    AppendField(out, v[PowerwordsCount]);
    AppendField(out, CellAt(row, columns.powerScore));
    AppendField(out, v[PowerSuggest]);
    AppendField(out, v[WordCount]);
    AppendField(out, v[WordScore]);
    AppendField(out, v[WordcountSuggest]);
    AppendField(out, v[CharCount]);
    AppendField(out, v[CharScore]);
    AppendField(out, v[CharcountSuggest]);
    AppendField(out, CellAt(row, columns.lengthScore));
    AppendField(out, v[SentiPolarityMore]);
    AppendField(out, v[SentiValue]);
    AppendField(out, CellAt(row, columns.sentiScore));
    AppendField(out, CellAt(row, columns.overallScore));
    out += "\r\n";
}

namespace {

// The fixed values of the record as whole fields, each ,"…" in UTF-8, made once.
class FixedFields {
public:
    FixedFields()
    {
        for (const TextView text :
             {suggest::PowerFew, suggest::PowerSome, suggest::PowerMany, suggest::WordsFew, suggest::WordsMany,
              suggest::WordsRight, suggest::CharsFew, suggest::CharsRight, suggest::CharsMany, polarity::StrongPositive,
              polarity::WeakPositive, polarity::Neutral, polarity::WeakNegative, polarity::StrongNegative}) {
            std::string field;
            AppendField(field, text);
            fields_.push_back({text.data(), text.size(), std::move(field)});
        }
    }

    // The field of value when it is one of the fixed values; nothing for any other text.
    const std::string *Find(TextView value) const
    {
        // The values are the constants themselves, so they are known by where they stand.
        for (const Field &f : fields_)
            if (f.data == value.data() && f.size == value.size())
                return &f.bytes;
        return nullptr;
    }

    // Appends the field of value, one of the fixed values or any other text.
    void Append(std::string &out, TextView value) const
    {
        if (const std::string *bytes = Find(value))
            out += *bytes;
        else
            AppendField(out, value);
    }

private:
    struct Field {
        const char16_t *data;
        std::size_t size;
        std::string bytes;
    };
    std::vector<Field> fields_;
};

const FixedFields &Fixed()
{
    static const FixedFields fields;
    return fields;
}

// A whole number's field as the record writes it.
void AppendNumberField(std::string &out, std::size_t n)
{
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out += ",\"";
    out.append(digits, std::size_t(end - digits));
    out += '"';
}

void AppendFixedField(std::string &out, Extended v, int decimals)
{
    out += ",\"";
    AppendFixed(out, v, decimals);
    out += '"';
}

// The title field: the title cell without mark-up.
void AppendTitleField(std::string &out, TextView title, TextView foundCell)
{
    const Text bolded = foundCell.empty() ? Text() : TitleCell(title, foundCell);
    const TextView cell = foundCell.empty() ? title : TextView(bolded);
    if (cell.find(u'<') == TextView::npos)
        AppendField(out, cell, true);
    else
        AppendField(out, StripHTML(cell), true);
}

// The fields after the found entries, appended as they come: the line's general form.
void AppendLineTail(std::string &out, const TitleValues &values)
{
    const FixedFields &fixed = Fixed();
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    AppendNumberField(out, power.count);
    AppendFixedField(out, power.score, 0);
    fixed.Append(out, power.suggestion);
    AppendNumberField(out, length.words);
    AppendNumberField(out, std::size_t(length.wordScore));
    fixed.Append(out, length.wordSuggestion);
    AppendNumberField(out, length.chars);
    AppendNumberField(out, std::size_t(length.charScore));
    fixed.Append(out, length.charSuggestion);
    AppendFixedField(out, length.score, 0);
    fixed.Append(out, sentiment.band);
    AppendFixedField(out, sentiment.value, 2);
    AppendFixedField(out, sentiment.score, 0);
    AppendFixedField(out, values.overall, 2);
    out += "\r\n";
}

// What a text holds that the plain line cannot write as it stands.
enum TextMarks : unsigned { NotAscii = 1, Quote = 2, AngleBracket = 4 };

// Writes t as the value of a field of plain ASCII, with lower A to Z lower-cased, and returns the
// end; nothing when t holds one of the marks refused (a quote and a code from 0x80 on always).
// Eight units at a time where SSE2 is there; p has room for 8 bytes more.
char *PutPlainAscii(char *p, TextView t, bool lower, bool refuseBrackets)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(u'A' - 1);
    const __m128i z = _mm_set1_epi16(u'Z' + 1);
    const __m128i bit = _mm_set1_epi16(0x20);
    const __m128i high = _mm_set1_epi16(0x7F);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i open = _mm_set1_epi16(refuseBrackets ? u'<' : u'"');
    const __m128i close = _mm_set1_epi16(refuseBrackets ? u'>' : u'"');
    __m128i refused = _mm_setzero_si128();
    const auto put = [&](std::size_t at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.data() + at));
        // A unit from 0x8000 on is negative to the signed comparison: both tests catch it.
        refused =
            _mm_or_si128(refused, _mm_or_si128(_mm_cmpgt_epi16(v, high), _mm_cmplt_epi16(v, _mm_setzero_si128())));
        refused =
            _mm_or_si128(refused, _mm_or_si128(_mm_cmpeq_epi16(v, quote),
                                               _mm_or_si128(_mm_cmpeq_epi16(v, open), _mm_cmpeq_epi16(v, close))));
        if (lower)
            v = _mm_or_si128(v, _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi16(v, a), _mm_cmplt_epi16(v, z)), bit));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + at), _mm_packus_epi16(v, v));
    };
    for (; i + 8 <= t.size(); i += 8)
        put(i);
    // The rest of a text of eight units or more is written as its last eight, again.
    if (i < t.size() && t.size() >= 8) {
        put(t.size() - 8);
        i = t.size();
    }
    if (_mm_movemask_epi8(refused) != 0)
        return nullptr;
#endif
    unsigned marks = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        marks |= (c >= 0x80 ? NotAscii : 0u) | (c == u'"' ? Quote : 0u) | (c == u'<' || c == u'>' ? AngleBracket : 0u);
        p[i] = char(lower ? AsciiLowerChar(c) : c);
    }
    if ((marks & (refuseBrackets ? NotAscii | Quote | AngleBracket : NotAscii | Quote)) != 0)
        return nullptr;
    return p + t.size();
}

// The fixed texts of one kind as the line writes them: ","TEXT"," between the fields before and
// after, each known by where it stands.
class FixedRun {
public:
    explicit FixedRun(std::initializer_list<TextView> texts)
    {
        for (const TextView text : texts) {
            std::string field = "\"";
            AppendField(field, text);
            field += ",\"";
            runs_.push_back({text.data(), text.size(), std::move(field)});
        }
    }
    const std::string *Find(TextView value) const
    {
        for (const Run &r : runs_)
            if (r.data == value.data() && r.size == value.size())
                return &r.bytes;
        return nullptr;
    }
    std::size_t Longest() const
    {
        std::size_t n = 0;
        for (const Run &r : runs_)
            n = std::max(n, r.bytes.size());
        return n;
    }

private:
    struct Run {
        const char16_t *data;
        std::size_t size;
        std::string bytes;
    };
    std::vector<Run> runs_;
};

struct FixedRuns {
    FixedRun power{suggest::PowerFew, suggest::PowerSome, suggest::PowerMany};
    FixedRun words{suggest::WordsFew, suggest::WordsMany, suggest::WordsRight};
    FixedRun chars{suggest::CharsFew, suggest::CharsRight, suggest::CharsMany};
    FixedRun bands{polarity::StrongPositive, polarity::WeakPositive, polarity::Neutral, polarity::WeakNegative,
                   polarity::StrongNegative};
    std::size_t longest = power.Longest() + words.Longest() + chars.Longest() + bands.Longest();
};

const FixedRuns &Runs()
{
    static const FixedRuns runs;
    return runs;
}

// A line of these lengths at most is made on the stack and appended in one copy.
constexpr std::size_t StackLineBytes = 4096;
// Room for one number of the line: 20 digits, or the fixed format of a moderate value.
constexpr std::size_t NumberRoom = std::max<std::size_t>(20, ShortFixedRoom);

// The line of values whose title and found entries are plain ASCII, whose texts are the fixed
// ones and whose scores are moderate, made in one pass into room made once; false, having written
// nothing, for any other.
bool AppendPlainLine(std::string &out, TextView title, TextView found, const TitleValues &values)
{
    // The title field is the title itself, or, with entries found, the trimmed title lower-cased
    // where the bold marks are known to strip to it.
    const bool lower = !found.empty();
    const TextView shown = lower ? TrimView(title) : title;
    const FixedRuns &runs = Runs();
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const std::string *const powerRun = runs.power.Find(power.suggestion);
    const std::string *const wordsRun = runs.words.Find(length.wordSuggestion);
    const std::string *const charsRun = runs.chars.Find(length.charSuggestion);
    const std::string *const bandRun = runs.bands.Find(sentiment.band);
    if (powerRun == nullptr || wordsRun == nullptr || charsRun == nullptr || bandRun == nullptr)
        return false;
    const std::size_t room = shown.size() + found.size() + runs.longest + 10 * (NumberRoom + 3) + 16;
    if (room > StackLineBytes)
        return false;

    char line[StackLineBytes];
    char *p = line;
    const auto put = [&p](std::string_view bytes) {
        std::memcpy(p, bytes.data(), bytes.size());
        p += bytes.size();
    };
    const auto separator = [&p] {
        std::memcpy(p, "\",\"", 3);
        p += 3;
    };
    // Counts and whole scores, mostly of one or two digits.
    const auto whole = [&p](std::size_t n) {
        if (n < 10) {
            *p++ = char('0' + n);
        } else if (n < 100) {
            p[0] = char('0' + n / 10);
            p[1] = char('0' + n % 10);
            p += 2;
        } else {
            p = std::to_chars(p, p + 20, n).ptr;
        }
    };
    bool moderate = true;
    const auto fixed = [&p, &moderate](Extended v, int decimals) {
        const std::size_t n = FormatShortFixed(v, decimals, p);
        moderate = moderate && n != 0;
        p += n;
    };
    // A score with no decimals is mostly a whole number from 0 to 100, written as a count is.
    const auto score = [&](Extended v) {
        if (v >= 0 && v < 1000) {
            const auto n = static_cast<long long>(v);
            if (Extended(n) == v) {
                whole(std::size_t(n));
                return;
            }
        }
        fixed(v, 0);
    };
    *p++ = '"';
    p = PutPlainAscii(p, shown, lower, true);
    // The title is known to be plain now; with entries found, the bold marks must strip to it.
    if (p == nullptr || (lower && !EntriesStripToLowerTitle(shown, found)))
        return false;
    separator();
    p = PutPlainAscii(p, found, false, false);
    if (p == nullptr)
        return false;
    separator();
    whole(power.count);
    separator();
    score(power.score);
    put(*powerRun);
    whole(length.words);
    separator();
    whole(std::size_t(length.wordScore));
    put(*wordsRun);
    whole(length.chars);
    separator();
    whole(std::size_t(length.charScore));
    put(*charsRun);
    score(length.score);
    put(*bandRun);
    fixed(sentiment.value, 2);
    separator();
    score(sentiment.score);
    separator();
    fixed(values.overall, 2);
    std::memcpy(p, "\"\r\n", 3);
    p += 3;
    if (!moderate)
        return false;
    out.append(line, std::size_t(p - line));
    return true;
}

} // namespace

void AppendCsvLine(std::string &out, TextView title, const TitleValues &values)
{
    if (!values.RecordReadsBackPlainly()) {
        static const CsvColumns standard = FindCsvColumns(TitleHeadings());
        AppendCsvLine(out, ComposeTitleAnalysis(title, values).cells, standard);
        return;
    }
    // The record's values read back as they stand, trimmed; the scores as the row's cells
    // format them.
    const TextView found = TrimView(values.power.found);
    if (AppendPlainLine(out, title, found, values))
        return;
    AppendTitleField(out, title, found);
    AppendField(out, found);
    AppendLineTail(out, values);
}

std::string CsvFileBytes(const TitleTable &table)
{
    std::string out;
    AppendCsvHeadingLine(out);
    const CsvColumns columns = FindCsvColumns(table.heading);
    for (const TitleRow &row : table.rows)
        AppendCsvLine(out, row, columns);
    return out;
}

void WriteCsvFile(const std::filesystem::path &path, const TitleTable &table)
{
    WriteFileAtomic(path, CsvFileBytes(table));
}

} // namespace quillora
