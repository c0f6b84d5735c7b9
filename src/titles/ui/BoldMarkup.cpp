/*
 * Splits a title into bold and plain runs in one left-to-right scan that counts tag depth, and
 * gets the shown text by joining those runs.
 */
#include "titles/ui/BoldMarkup.h"

namespace quillora {
namespace {

constexpr QStringView OpenTag = u"<b>";
constexpr QStringView CloseTag = u"</b>";

bool TagAt(QStringView s, qsizetype i, QStringView tag)
{
    // Near the end of s, mid() returns a shorter view, so a cut-off tag such as "<b" compares
    // unequal and is kept as text.
    return s.mid(i, tag.size()).compare(tag, Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<MarkupRun> ParseBoldMarkup(QStringView s)
{
    std::vector<MarkupRun> runs;
    int depth = 0;
    QString current;
    bool currentBold = false;
    auto flush = [&] {
        if (!current.isEmpty())
            runs.push_back({current, currentBold});
        current.clear();
    };
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'<' && TagAt(s, i, OpenTag)) {
            ++depth;
            i += OpenTag.size();
            continue;
        }
        if (s[i] == u'<' && TagAt(s, i, CloseTag)) {
            if (depth > 0)
                --depth;
            i += CloseTag.size();
            continue;
        }
        const bool bold = depth > 0;
        // A run ends when a character of the other weight arrives, not at a tag: "a<b></b>b" gives
        // the single run "ab".
        if (bold != currentBold) {
            flush();
            currentBold = bold;
        }
        current.append(s[i]);
        ++i;
    }
    flush();
    return runs;
}

QString BoldMarkupShownText(QStringView s)
{
    QString shown;
    for (const MarkupRun &run : ParseBoldMarkup(s))
        shown += run.text;
    return shown;
}

} // namespace quillora
