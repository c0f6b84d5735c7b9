/*
 * Builds and checks file names as plain text, without touching the disk. Forcing an extension goes
 * by the first "." of the name, checking one by the last.
 */
#include "titles/FileNames.h"

#include "common/TextRoutines.h"

namespace quillora {

Text ForceExtension(TextView path, TextView extension)
{
    const std::size_t slash = path.find_last_of(u'/');
    const std::size_t nameStart = slash == TextView::npos ? 0 : slash + 1;
    // Searching from nameStart skips dots in folder names: 'a.b/my.titles' gives index 6, and so
    // 'a.b/my.csv' for csv.
    const std::size_t dot = path.find(u'.', nameStart);
    Text out;
    if (dot == TextView::npos) {
        out.assign(path);
        out.push_back(u'.');
    } else {
        out.assign(path.substr(0, dot + 1));
    }
    out.append(extension);
    return out;
}

bool CheckFileExtention(TextView path, TextView extension)
{
    const TextView trimmed = TrimView(path);
    const std::size_t dot = trimmed.find_last_of(u'.');
    const TextView found = dot == TextView::npos ? trimmed : trimmed.substr(dot + 1);
    // Equal lengths keep extension[i] in range below.
    if (found.size() != extension.size())
        return false;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (UnicodeUpperChar(found[i]) != UnicodeUpperChar(extension[i]))
            return false;
    return true;
}

} // namespace quillora
