#include "powerwords/PowerWordStore.h"

#include "common/FileIO.h"
#include "common/TextRoutines.h"
#include "powerwords/BuiltInPowerWords.h"

#include <atomic>
#include <system_error>

namespace quillora {
namespace {

std::atomic<std::uint64_t> gWriteGeneration{0};

std::string ReadCapped(const std::filesystem::path &path)
{
    return ReadFileBytes(path, kMaxPowerWordsFileBytes);
}

bool EqualIgnoringCase(TextView a, TextView b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UnicodeUpperChar(a[i]) != UnicodeUpperChar(b[i]))
            return false;
    return true;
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
        result.lines = ResetListLines();
        result.fromResetList = true;
        return result;
    }
    DecodedText decoded = DecodeDetectingBom(ReadCapped(path));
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
    const DecodedText decoded = DecodeDetectingBom(ReadCapped(path));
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

std::string PowerWordsFileBytes(const std::vector<Text> &entries)
{
    return EncodeWindows1252(JoinLinesCrLf(entries));
}

std::string PowerWordsFileBytes(std::span<const TextView> entries)
{
    std::string bytes;
    for (const TextView e : entries) {
        bytes += EncodeWindows1252(e);
        bytes += "\r\n";
    }
    return bytes;
}

void SavePowerWords(const std::filesystem::path &path, const std::vector<Text> &entries)
{
    WritePowerWordsFileBytes(path, PowerWordsFileBytes(entries));
}

bool AppendPowerWord(const std::filesystem::path &path, TextView word)
{
    PowerWordLines list = ReadPowerWordsForEditing(path);
    for (const Text &line : list.lines)
        if (EqualIgnoringCase(line, word))
            return false;
    list.lines.emplace_back(word);
    // A file read without a mark was Windows-1252, and a missing file is created as Windows-1252.
    std::string bytes;
    if (list.hadByteOrderMark) {
        bytes = ByteOrderMark(list.encoding);
        bytes += EncodeAs(JoinLinesCrLf(list.lines), list.encoding);
    } else {
        bytes = PowerWordsFileBytes(list.lines);
    }
    WritePowerWordsFileBytes(path, bytes);
    return true;
}

std::uint64_t PowerWordsWriteGeneration()
{
    return gWriteGeneration.load(std::memory_order_acquire);
}

void WritePowerWordsFileBytes(const std::filesystem::path &path, std::string_view bytes)
{
    WriteFileAtomic(path, bytes);
    gWriteGeneration.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace quillora
