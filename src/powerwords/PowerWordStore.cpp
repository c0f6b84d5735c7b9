/*
 * Reads the power-word file through one size-capped read and one decoding rule, and writes it by
 * atomic replacement. Each successful write then advances a process-wide counter, by which a
 * cached copy can be recognised as stale. A missing file is told apart from an unreadable one:
 * editing falls back to the built-in list and the panel to an empty one, while scoring has no
 * fallback. Appending is a read, a check and a rewrite of the whole file; exporting replaces two
 * files and undoes the first if the second fails.
 */
#include "powerwords/PowerWordStore.h"

#include "common/AtomicFileWriter.h"
#include "common/FileIO.h"
#include "common/TextRoutines.h"
#include "powerwords/BuiltInPowerWords.h"

#include <atomic>
#include <system_error>

namespace quillora {
namespace {

// Starts at 0 in each run, so a value means something only when compared with one taken earlier in
// the same run.
std::atomic<std::uint64_t> gWriteGeneration{0};

std::string ReadCapped(const std::filesystem::path &path)
{
    return ReadFileBytes(path, kMaxPowerWordsFileBytes);
}

bool EqualIgnoringCase(TextView a, TextView b)
{
    // Case is compared unit by unit, so different lengths can never match: "ß" does not equal
    // "SS".
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UnicodeUpperChar(a[i]) != UnicodeUpperChar(b[i]))
            return false;
    return true;
}

// True when Windows-1252 holds every character of text, so its bytes read back unchanged.
bool FitsWindows1252(TextView text)
{
    return DecodeWindows1252(EncodeWindows1252(text)) == text;
}

template <class Entries> bool AllFitWindows1252(const Entries &entries)
{
    for (const auto &e : entries)
        if (!FitsWindows1252(e))
            return false;
    return true;
}

template <class Entries> std::string ListBytesIn(const Entries &entries, TextEncoding encoding)
{
    std::string bytes(ByteOrderMark(encoding));
    for (const auto &e : entries) {
        bytes += EncodeAs(e, encoding);
        // The last entry is terminated too: "a" and "b" make 6 bytes in Windows-1252, and an empty
        // list leaves just the mark, if any.
        bytes += "\r\n";
    }
    return bytes;
}

template <class Entries> std::string ListBytes(const Entries &entries)
{
    if (AllFitWindows1252(entries)) {
        std::string bytes = ListBytesIn(entries, TextEncoding::Windows1252);
        // Windows-1252 bytes that happen to form UTF-8 ("Ã©") would be read back as UTF-8.
        if (DecodePowerWordsFile(bytes).encoding == TextEncoding::Windows1252)
            return bytes;
    }
    // Reached when a character does not fit or the trial decode chose another encoding; the mark
    // then settles the encoding for the next read.
    return ListBytesIn(entries, TextEncoding::Utf8);
}

std::vector<Text> ResetListLines()
{
    const auto memo = PowerWordsMemo();
    return std::vector<Text>(memo.begin(), memo.end());
}

} // namespace

bool IsMissingPowerWordsFile(const std::filesystem::path &path)
{
    // Only "no such file" gives not_found; any other failure to look leaves the type unknown.
    std::error_code ec;
    return std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
}

PowerWordLines ReadPowerWordsForEditing(const std::filesystem::path &path)
{
    PowerWordLines result;
    if (IsMissingPowerWordsFile(path)) {
        // The encoding fields keep their defaults, Windows-1252 without a mark, which sends
        // AppendPowerWord down its ordinary save branch.
        result.lines = ResetListLines();
        result.fromResetList = true;
        return result;
    }
    DecodedText decoded = DecodePowerWordsFile(ReadCapped(path));
    result.lines = SplitLines(decoded.text);
    result.encoding = decoded.encoding;
    result.hadByteOrderMark = decoded.hadByteOrderMark;
    return result;
}

std::vector<Text> ReadPowerWordsForEditorPanel(const std::filesystem::path &path)
{
    std::vector<Text> entries;
    if (IsMissingPowerWordsFile(path))
        return entries;
    // Kept in a named variable because the line views below point into its text.
    const DecodedText decoded = DecodePowerWordsFile(ReadCapped(path));
    for (const TextView line : SplitLineViews(decoded.text)) {
        const TextView e = TrimView(line);
        if (!e.empty())
            entries.emplace_back(e);
    }
    return entries;
}

std::string ReadPowerWordsBytesForScoring(const std::filesystem::path &path)
{
    return ReadCapped(path);
}

DecodedText DecodePowerWordsFile(std::string_view bytes)
{
    return DecodeTextFile(bytes);
}

std::string PowerWordsFileBytes(const std::vector<Text> &entries)
{
    return ListBytes(entries);
}

std::string PowerWordsFileBytes(std::span<const TextView> entries)
{
    return ListBytes(entries);
}

void SavePowerWords(const std::filesystem::path &path, const std::vector<Text> &entries)
{
    WritePowerWordsFileBytes(path, PowerWordsFileBytes(entries));
}

bool AppendPowerWord(const std::filesystem::path &path, TextView word)
{
    PowerWordLines list = ReadPowerWordsForEditing(path);
    // Neither side is trimmed, so a stored "zen " does not block "zen".
    for (const Text &line : list.lines)
        if (EqualIgnoringCase(line, word))
            return false;
    list.lines.emplace_back(word);
    // A file with a mark keeps it, and UTF-8 without one stays so (it reads back as UTF-8 since it
    // holds non-ASCII). A Windows-1252 file, or a missing one, is written as every save writes.
    std::string bytes;
    if (list.hadByteOrderMark || list.encoding != TextEncoding::Windows1252) {
        bytes = list.hadByteOrderMark ? ByteOrderMark(list.encoding) : std::string_view();
        bytes += EncodeAs(JoinLinesCrLf(list.lines), list.encoding);
    } else {
        // The encoding can change here: adding "ł", which Windows-1252 lacks, turns the file into
        // UTF-8 with a mark.
        bytes = PowerWordsFileBytes(list.lines);
    }
    WritePowerWordsFileBytes(path, bytes);
    return true;
}

std::vector<Text> ReadWordListFile(const std::filesystem::path &path)
{
    return SplitLines(DecodeTextFile(ReadCapped(path)).text);
}

void ExportPowerWords(const std::filesystem::path &exportPath, const std::filesystem::path &powerWordsPath,
                      const std::vector<Text> &entries)
{
    const std::string bytes = PowerWordsFileBytes(entries);
    // The export's old content, to put back should the power-word file not be replaced.
    std::error_code ec;
    const bool hadExport = std::filesystem::is_regular_file(exportPath, ec);
    // Read before anything is replaced, so a failure here leaves both files untouched.
    const std::string oldExport = hadExport ? ReadFileBytes(exportPath) : std::string();
    AtomicFileWriter exportFile(exportPath);
    AtomicFileWriter listFile(powerWordsPath);
    // Both writes come before either commit, so an error while writing, such as a full disk, is
    // met while both old files are still in place.
    exportFile.Write(bytes);
    listFile.Write(bytes);
    exportFile.Commit();
    try {
        listFile.Commit();
    } catch (...) {
        // Restores the old export, or removes one that did not exist before. The inner handler
        // swallows a failed restore, so the rethrow below still carries the list file's error.
        try {
            if (hadExport)
                WriteFileAtomic(exportPath, oldExport);
            else
                std::filesystem::remove(exportPath, ec);
        } catch (...) {
            // The power-word file's error is the one reported.
        }
        throw;
    }
    // Export commits the list file itself instead of calling WritePowerWordsFileBytes, so it has
    // to advance the counter too, and only once both commits have succeeded.
    gWriteGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t PowerWordsWriteGeneration()
{
    // The acquire load pairs with the writers' release: a thread that sees the new number also
    // sees what the writer did before it.
    return gWriteGeneration.load(std::memory_order_acquire);
}

void WritePowerWordsFileBytes(const std::filesystem::path &path, std::string_view bytes)
{
    WriteFileAtomic(path, bytes);
    // Advanced only after the replacement. The other way round, a reader could store the old
    // content under the new number and keep it; a write that throws leaves the number unchanged.
    gWriteGeneration.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace quillora
