#include "cli/DataFileRows.h"

#include "cli/OutputBuffer.h"
#include "common/NumberFormat.h"
#include "titles/DataFileFormat.h"
#include "titles/RecordValues.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace quillora::cli {
namespace {

// Room for the record's numbers and fixed texts beside the found entries; a found text this
// close to the cell limit goes the general way, which names the title.
constexpr std::size_t RecordRoom = 4096;

// True when t holds a CR, an LF or code 8: the characters that make the data file encode a
// cell, or read one back changed.
bool HoldsStoredSpecial(TextView t)
{
    char16_t seen = 0;
    for (const char16_t c : t)
        seen |= char16_t(c == u'\r' || c == u'\n' || c == u'\b');
    return seen != 0;
}

// Text written as UTF-16 LE.
class Utf16Writer : public RecordDigitsSink<Utf16Writer> {
public:
    explicit Utf16Writer(std::string &out) : buffer_(out) {}

    void Ascii(std::string_view a)
    {
        char *p = buffer_.Room(2 * a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            p[2 * i] = a[i];
            p[2 * i + 1] = 0;
        }
        buffer_.Advance(2 * a.size());
    }
    void Units(TextView t)
    {
        char *p = buffer_.Room(2 * t.size());
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, t.data(), 2 * t.size());
        } else {
            for (std::size_t i = 0; i < t.size(); ++i) {
                p[2 * i] = char(t[i] & 0xFF);
                p[2 * i + 1] = char(t[i] >> 8);
            }
        }
        buffer_.Advance(2 * t.size());
    }
    void Bytes(std::string_view b) { buffer_.Put(b); }

    // The record's pieces (WriteRecordPieces).
    void Markup(std::size_t i) { Bytes(Utf16Markup()[i]); }
    void Text(std::size_t, TextView t) { Units(t); }

private:
    static const std::array<std::string, RecordTags.size() + 1> &Utf16Markup()
    {
        static const std::array<std::string, RecordTags.size() + 1> markup = [] {
            std::array<std::string, RecordTags.size() + 1> m;
            for (std::size_t i = 0; i < m.size(); ++i) {
                for (const char c : RecordMarkup()[i]) {
                    m[i].push_back(c);
                    m[i].push_back('\0');
                }
            }
            return m;
        }();
        return markup;
    }

    OutputBuffer buffer_;
};

} // namespace

bool AppendDataFileRowOfValues(std::string &out, TextView title, const TitleValues &values, std::size_t rowNumber)
{
    if (!values.RecordReadsBackPlainly() || HoldsStoredSpecial(title) || HoldsStoredSpecial(values.power.found) ||
        values.power.found.size() > MaxDataFileCellChars - RecordRoom)
        return false;
    const TextView found = TrimView(values.power.found);
    // The title cell: the title itself, or its bolded form when entries were found.
    Text bolded;
    TextView titleCell = title;
    if (!found.empty()) {
        bolded = TitleCell(title, found);
        if (bolded.size() > MaxDataFileCellChars)
            return false;
        titleCell = bolded;
    }

    char rowDigits[24];
    rowDigits[0] = ',';
    char *rowEnd = std::to_chars(rowDigits + 1, rowDigits + sizeof rowDigits - 1, rowNumber).ptr;
    *rowEnd++ = ',';
    const std::string_view row(rowDigits, std::size_t(rowEnd - rowDigits));

    Utf16Writer w(out);
    const auto open = [&](char column) {
        w.Ascii(std::string_view(&column, 1));
        w.Ascii(row);
    };
    constexpr std::string_view CrLf = "\r\n";
    open('0');
    WriteRecordPieces(values, w);
    w.Ascii(CrLf);
    if (!titleCell.empty()) {
        open('1');
        w.Units(titleCell);
        w.Ascii(CrLf);
    }
    if (!found.empty()) {
        open('2');
        w.Units(found);
        w.Ascii(CrLf);
    }
    open('3');
    w.Number(values.length.chars);
    w.Ascii(CrLf);
    open('4');
    w.Number(values.length.words);
    w.Ascii(CrLf);
    const Extended scores[] = {values.power.score, values.length.score, values.sentiment.score, values.overall};
    for (std::size_t i = 0; i < std::size(scores); ++i) {
        open(char('5' + i));
        w.Fixed(scores[i], i + 1 < std::size(scores) ? 0 : 2);
        w.Ascii(CrLf);
    }
    return true;
}

} // namespace quillora::cli
