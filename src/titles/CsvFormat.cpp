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
    // The same, looked for among the fixed values of one kind first.
    const std::string *Find(TextView value, std::size_t kind) const
    {
        for (std::size_t i = kFirstOfKind[kind]; i < kFirstOfKind[kind + 1]; ++i)
            if (fields_[i].data == value.data() && fields_[i].size == value.size())
                return &fields_[i].bytes;
        return Find(value);
    }
    // The kinds, in the order of the values.
    enum Kind : std::size_t { PowerKind, WordsKind, CharsKind, BandKind };

    // Appends the field of value, one of the fixed values or any other text.
    void Append(std::string &out, TextView value) const
    {
        if (const std::string *bytes = Find(value))
            out += *bytes;
        else
            AppendField(out, value);
    }

private:
    static constexpr std::size_t kFirstOfKind[] = {0, 3, 6, 9, 14};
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
    const auto appendCell = [&out](TextView cell) {
        if (cell.find(u'<') == TextView::npos)
            AppendField(out, cell, true);
        else
            AppendField(out, StripHTML(cell), true);
    };
    if (foundCell.empty()) {
        appendCell(title);
        return;
    }
    if (!TitleCellStripsToLowerTitle(title, foundCell)) {
        appendCell(TitleCell(title, foundCell));
        return;
    }
    // ASCII: one byte per code, double quotes doubled.
    const TextView t = TrimView(title);
    std::size_t quotes = 0;
    for (const char16_t c : t)
        quotes += c == u'"';
    const std::size_t at = out.size();
    out.resize(at + t.size() + quotes + 2);
    char *p = out.data() + at;
    *p++ = '"';
    if (quotes == 0) {
        // Without a quote every code takes one byte, lowered without a branch so that the loop is
        // vectorised: A-Z gain the bit 0x20.
        for (std::size_t i = 0; i < t.size(); ++i) {
            const char16_t c = t[i];
            p[i] = char(c | (char16_t(c - u'A') < 26 ? 0x20 : 0));
        }
        p += t.size();
    } else {
        for (const char16_t c : t) {
            if (c == u'"')
                *p++ = '"';
            *p++ = char(AsciiLowerChar(c));
        }
    }
    *p = '"';
}

// The fields after the found entries: numbers and fixed texts, each measured before anything is
// written, then written into room made once.
class LineTail {
public:
    // Each false when the field cannot be measured so (a score too long to be short, a text not
    // fixed); nothing is written then.
    bool Number(std::size_t n)
    {
        char *const start = open();
        end_ = std::to_chars(end_, end_ + kNumberRoom, n).ptr;
        return close(start);
    }
    bool Fixed(Extended v, int decimals)
    {
        char *const start = open();
        const std::size_t n = FormatShortFixed(v, decimals, end_);
        end_ += n;
        return n != 0 && close(start);
    }
    bool Text(const FixedFields &fixed, TextView value, std::size_t kind)
    {
        const std::string *bytes = fixed.Find(value, kind);
        if (bytes == nullptr)
            return false;
        pieces_[count_++] = {bytes->data(), bytes->size()};
        size_ += bytes->size();
        return true;
    }
    void AppendTo(std::string &out) const
    {
        const std::size_t at = out.size();
        out.resize(at + size_);
        char *p = out.data() + at;
        for (std::size_t i = 0; i < count_; ++i) {
            std::memcpy(p, pieces_[i].data, pieces_[i].size);
            p += pieces_[i].size;
        }
    }

private:
    static constexpr std::size_t kFields = 14;
    static constexpr std::size_t kNumberRoom = 20;
    static constexpr std::size_t kFieldRoom = 3 + std::max(kNumberRoom, ShortFixedRoom);

    char *open()
    {
        char *const start = end_;
        *end_++ = ',';
        *end_++ = '"';
        return start;
    }
    bool close(const char *start)
    {
        *end_++ = '"';
        pieces_[count_++] = {start, std::size_t(end_ - start)};
        size_ += std::size_t(end_ - start);
        return true;
    }

    struct Piece {
        const char *data;
        std::size_t size;
    };
    char buffer_[kFields * kFieldRoom];
    char *end_ = buffer_;
    Piece pieces_[kFields];
    std::size_t count_ = 0;
    std::size_t size_ = 0;
};

// The same fields appended as they come, for a line whose tail cannot be measured first.
struct DirectTail {
    std::string &out;
    bool Number(std::size_t n)
    {
        AppendNumberField(out, n);
        return true;
    }
    bool Fixed(Extended v, int decimals)
    {
        AppendFixedField(out, v, decimals);
        return true;
    }
    bool Text(const FixedFields &fixed, TextView value, std::size_t)
    {
        fixed.Append(out, value);
        return true;
    }
};

// The fields after the found entries, in their order, given to tail one by one; false as soon as
// tail refuses one.
template <class Tail> bool WriteLineTail(Tail &tail, const TitleValues &values)
{
    const FixedFields &fixed = Fixed();
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    return tail.Number(power.count) && tail.Fixed(power.score, 0) &&
           tail.Text(fixed, power.suggestion, FixedFields::PowerKind) && tail.Number(length.words) &&
           tail.Number(std::size_t(length.wordScore)) &&
           tail.Text(fixed, length.wordSuggestion, FixedFields::WordsKind) && tail.Number(length.chars) &&
           tail.Number(std::size_t(length.charScore)) &&
           tail.Text(fixed, length.charSuggestion, FixedFields::CharsKind) && tail.Fixed(length.score, 0) &&
           tail.Text(fixed, sentiment.band, FixedFields::BandKind) && tail.Fixed(sentiment.value, 2) &&
           tail.Fixed(sentiment.score, 0) && tail.Fixed(values.overall, 2);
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
    AppendTitleField(out, title, found);
    AppendField(out, found);
    LineTail tail;
    if (WriteLineTail(tail, values)) {
        tail.AppendTo(out);
    } else {
        DirectTail direct{out};
        WriteLineTail(direct, values);
    }
    out += "\r\n";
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
