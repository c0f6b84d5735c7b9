/*
 * Reads and changes INI settings while keeping the file's other lines. The text is held as plain
 * lines, with no table of keys: Get and Set scan them anew on each call, using the same helpers to
 * recognise sections and keys. ReadSetting parses the file for every lookup, and WriteSetting runs
 * the full round of read, Parse, Set, Serialize and replace, so nothing is cached between calls.
 */
#include "app/SettingsFile.h"

#include "common/Codecs.h"
#include "common/FileIO.h"

#include <cctype>
#include <system_error>

namespace quillora {
namespace {

std::string TrimBlanks(const std::string &s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    // Blanks are the space and every control byte below it. The cast matters where char is signed:
    // UTF-8 bytes above 127 would be negative and would be trimmed too.
    while (b < e && (unsigned char)s[b] <= 32)
        ++b;
    while (e > b && (unsigned char)s[e - 1] <= 32)
        --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionOf(const std::string &line)
{
    const std::string t = TrimBlanks(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return TrimBlanks(t.substr(1, t.size() - 2));
    return std::nullopt;
}

bool IsKeyLine(const std::string &line, const std::string &key, std::string *value)
{
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c". A line such as
    // ";Host=x" has the name ";Host" and therefore does not match "Host".
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    if (!SameName(TrimBlanks(line.substr(0, eq)), key))
        return false;
    if (value)
        *value = TrimBlanks(line.substr(eq + 1));
    return true;
}

} // namespace

IniDocument IniDocument::Parse(const std::string &text)
{
    IniDocument doc;
    std::string_view body(text);
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    for (const std::string_view line : SplitByteLineViews(body))
        doc.lines_.emplace_back(line);
    return doc;
}

// The first match wins, and a section that appears more than once is searched at each place. A key
// with nothing after "=" yields an empty text, which differs from an absent key.
std::optional<std::string> IniDocument::Get(const std::string &section, const std::string &key) const
{
    bool inSection = false;
    for (const auto &line : lines_) {
        if (const auto s = SectionOf(line)) {
            inSection = SameName(*s, section);
            continue;
        }
        std::string value;
        if (inSection && IsKeyLine(line, key, &value))
            return value;
    }
    return std::nullopt;
}

// Looks only in the first section of that name. A key added there comes before one in a later
// section of the same name, so Get finds the new value.
void IniDocument::Set(const std::string &section, const std::string &key, const std::string &value)
{
    bool inSection = false;
    std::size_t sectionEnd = std::string::npos;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto s = SectionOf(lines_[i])) {
            if (inSection)
                break;
            inSection = SameName(*s, section);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (IsKeyLine(lines_[i], key, nullptr)) {
            lines_[i] = key + "=" + value;
            return;
        }
        // Moves past the last line with content, so a new key goes before the blank lines that
        // separate sections. With "[A]", "x=1", "", "[B]" the index ends at 2, just after "x=1".
        if (!TrimBlanks(lines_[i]).empty())
            sectionEnd = i + 1;
    }
    // Still npos means that no header matched; a matching header sets the index even when its
    // section is empty.
    if (sectionEnd == std::string::npos) {
        if (!lines_.empty() && !TrimBlanks(lines_.back()).empty())
            lines_.push_back("");
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + value);
        return;
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(sectionEnd), key + "=" + value);
}

std::string IniDocument::Serialize() const
{
    std::string out;
    // A first line that itself begins with a byte-order mark (a file that had two) keeps it behind
    // a mark of its own: the reader skips only one, so the file reads back as it did.
    if (!lines_.empty() && lines_.front().starts_with("\xEF\xBB\xBF"))
        out = "\xEF\xBB\xBF";
    for (const auto &l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string ReadSetting(const std::filesystem::path &iniFile, const std::string &section, const std::string &key,
                        const std::string &fallback)
{
    std::error_code ec;
    if (!std::filesystem::exists(iniFile, ec))
        return fallback;
    std::string text;
    try {
        text = ReadFileBytes(iniFile, 16u << 20);
    } catch (...) {
        return fallback;
    }
    return IniDocument::Parse(text).Get(section, key).value_or(fallback);
}

std::string ReadStartupWorkingDir(const std::filesystem::path &iniFile, const std::string &curDirText)
{
    return ReadSetting(iniFile, SettingsSection, WorkingDirKey, curDirText);
}

void WriteSetting(const std::filesystem::path &iniFile, const std::string &section, const std::string &key,
                  const std::string &value)
{
    std::string text;
    std::error_code ec;
    // Unlike in ReadSetting, a read failure here is passed on: carrying on with empty text would
    // replace the whole file with this one key.
    if (std::filesystem::exists(iniFile, ec))
        text = ReadFileBytes(iniFile, 16u << 20);
    IniDocument doc = IniDocument::Parse(text);
    doc.Set(section, key, value);
    WriteFileAtomic(iniFile, doc.Serialize());
}

} // namespace quillora
