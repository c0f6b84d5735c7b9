#include "titles/TitleListFile.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <cstring>
#include <string>
#include <vector>

namespace quillora {
namespace {

bool StartsWithUtf16Mark(std::string_view bytes)
{
    for (TextEncoding e : {TextEncoding::Utf16LE, TextEncoding::Utf16BE})
        if (bytes.substr(0, 2) == ByteOrderMark(e))
            return true;
    return false;
}

// n with a comma between groups of three digits.
std::string GroupedDigits(std::size_t n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace

void ReadTitleListFile(const std::filesystem::path &path, const std::function<void(TextView line)> &onLine)
{
    const std::string pathText = PathText(path);
    const auto refuse = [&pathText](const std::string &reason) {
        throw QuilloraError(CannotOpenFileMessage(pathText, reason));
    };
    const std::string notText = "Not a text file";
    std::string bytes;
    ReadFileChunks(path, MaxTitleListBytes, [&](std::string_view chunk, std::uint64_t total) {
        if (bytes.empty() && total > 0)
            bytes.reserve(std::size_t(total));
        bytes.append(chunk);
        // Without a UTF-16 mark a zero byte is no character of a text file: a binary file is
        // refused at its first piece instead of being read whole.
        if (bytes.size() >= 2 && !StartsWithUtf16Mark(bytes) && std::memchr(chunk.data(), 0, chunk.size()))
            refuse(notText);
    });
    Text text = DecodeTextFile(bytes).text;
    bytes.clear();
    bytes.shrink_to_fit();
    if (text.find(char16_t(0)) != Text::npos)
        refuse(notText);
    const std::vector<TextView> lines = SplitLineViews(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > MaxTitleLineChars)
            refuse("Line " + std::to_string(i + 1) + " is longer than " + GroupedDigits(MaxTitleLineChars) +
                   " characters");
    for (TextView line : lines)
        onLine(line);
}

} // namespace quillora
