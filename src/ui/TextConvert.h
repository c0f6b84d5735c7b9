#pragma once
// Conversions between the core's UTF-16 Text and QString (both UTF-16: a copy, code for code).

#include "common/Text.h"

#include <QFileInfo>
#include <QString>

#include <string>

namespace quillora {

inline QString ToQString(TextView s)
{
    return QString(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size()));
}

inline Text ToText(const QString &s)
{
    return Text(reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size()));
}

// The text without the codes <= 32 at either end (the program's trimming; QString::trimmed
// would also take other white space).
inline QString TrimText(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return (begin == 0 && end == s.size()) ? s : s.mid(begin, end - begin);
}

// The folder of a file's path, absolute and ending in "/".
inline QString FolderOf(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// A file-system path as QString (UTF-8 on this platform).
inline QString PathToQString(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace quillora
