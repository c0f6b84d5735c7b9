#include "editor/PowerWordKeys.h"

#include "common/Codecs.h"

namespace quillora {
namespace {

bool IsTrimmedByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimBytes(std::string_view s)
{
    while (!s.empty() && IsTrimmedByte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsTrimmedByte(s.back()))
        s.remove_suffix(1);
    return s;
}

// The word's comparison key: cut before its first "(", trimmed, ASCII lower-cased.
void KeyOf(std::string_view word, std::string &key)
{
    if (const auto open = word.find('('); open != std::string_view::npos)
        word = word.substr(0, open);
    word = TrimBytes(word);
    key.assign(word);
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
}

} // namespace

PowerWordKeys::PowerWordKeys(const std::vector<Text> &entries)
{
    keys_.reserve(entries.size());
    for (const Text &entry : entries) {
        const Text key = AsciiLower(TrimView(entry));
        std::string bytes = EncodeWindows1252(key);
        if (DecodeWindows1252(bytes) == key)
            keys_.insert(std::move(bytes));
    }
}

bool PowerWordKeys::IsPowerWordBytes(std::string_view alternateWord) const
{
    if (keys_.empty())
        return false;
    std::string key;
    KeyOf(alternateWord, key);
    return keys_.find(std::string_view(key)) != keys_.end();
}

bool PowerWordKeys::IsPowerWord(TextView alternateWord) const
{
    if (keys_.empty())
        return false;
    if (const auto open = alternateWord.find(u'('); open != TextView::npos)
        alternateWord = alternateWord.substr(0, open);
    const Text key = AsciiLower(TrimView(alternateWord));
    // A key Windows-1252 cannot hold equals no entry kept.
    const std::string bytes = EncodeWindows1252(key);
    return DecodeWindows1252(bytes) == key && keys_.find(std::string_view(bytes)) != keys_.end();
}

} // namespace quillora
