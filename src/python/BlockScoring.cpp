/*
 * Turns a block of raw bytes into scored output in one pass: settle the encoding, decode, split
 * into trimmed titles, then score them and pass the text to write. Each check that can refuse the
 * block comes before the first write, so a block reported as not scored has produced no output.
 */
#include "python/BlockScoring.h"

#include "analysis/TitleAnalysis.h"
#include "cli/TitleInput.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <vector>

namespace quillora::python {
namespace {

// Output gathered before it is handed on.
constexpr std::size_t PieceBytes = std::size_t(1) << 20;

std::optional<TextEncoding> MarkOf(std::string_view bytes)
{
    for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
        if (bytes.starts_with(ByteOrderMark(e)))
            return e;
    return std::nullopt;
}

} // namespace

std::string TitleTooLongMessage(const std::string &name, std::size_t line)
{
    return "Line " + std::to_string(line) + " of \"" + name + "\" holds a title longer than " +
           std::to_string(cli::MaxTitleChars) + " characters.";
}

BlockReport ScoreBlock(std::string_view bytes, const BlockReading &reading, cli::OutputFormat format, bool heading,
                       const ScorerIndexes &indexes, const std::function<void(std::string_view)> &write)
{
    BlockReport report;
    // Only the start of a file can carry a mark. It is cut off here so that it counts neither in
    // the ASCII test nor as part of the first title.
    if (reading.atStart) {
        report.mark = MarkOf(bytes);
        if (report.mark)
            bytes.remove_prefix(ByteOrderMark(*report.mark).size());
    }
    // Where char is signed, bytes above 127 are negative and would pass as ASCII without the cast.
    report.ascii =
        std::none_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
    report.validUtf8 = report.ascii || IsValidUtf8(bytes);
    // A mark outranks the caller's choice, and that outranks the guess. By the guess, a lone byte
    // E9 is invalid UTF-8 and reads as Windows-1252, while C3 A9 reads as UTF-8.
    if (report.mark)
        report.encoding = *report.mark;
    else if (reading.encoding)
        report.encoding = *reading.encoding;
    else
        report.encoding = !report.ascii && report.validUtf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    const bool utf16 = report.encoding == TextEncoding::Utf16LE || report.encoding == TextEncoding::Utf16BE;
    if (utf16 && reading.cut)
        return report; // a line feed byte is no line break there: the file is read whole instead

    const Text text = DecodeAs(bytes, report.encoding);
    if (text.find(u'\0') != Text::npos) {
        report.problem = "Not a text file";
        return report;
    }
    // The split of the tool's reader: every break ends a line, a title is its line trimmed.
    std::vector<TextView> titles;
    // The titles are views into text, which must stay alive and unchanged until scoring ends.
    const TextView all = text;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const TextView title = TrimView(all.substr(start, end - start));
        // Only the first overlong title is recorded, but the loop runs on so that lines covers the
        // whole block. The current line's break is not counted yet, hence the + 1.
        if (title.size() > cli::MaxTitleChars && report.problem.empty()) {
            report.problem = TitleTooLongMessage(reading.name, report.lines + 1);
            report.problemLine = report.lines + 1;
        }
        if (!title.empty())
            titles.push_back(title);
        if (end == all.size())
            break;
        ++report.lines;
        start = end + (all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n' ? 2 : 1);
    }
    if (!report.problem.empty())
        return report;

    std::string out = heading ? cli::OutputHead(format, 0) : std::string();
    TitleValues values;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        AnalyzeTitleValues(titles[i], indexes, values);
        cli::AppendTitleOutput(out, format, i, titles[i], values);
        if (out.size() >= PieceBytes) {
            // The buffer is emptied right after the call, so write must use or copy the piece
            // before it returns.
            write(out);
            out.clear();
        }
    }
    if (!out.empty())
        write(out);
    report.titles = titles.size();
    // Also set for a block with no titles, which is a success with a count of 0.
    report.scored = true;
    return report;
}

} // namespace quillora::python
