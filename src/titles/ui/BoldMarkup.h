#pragma once
// The one mark-up the titles table renders: "<b>" ... "</b>" as bold. Every other character,
// '<' and '&' included, is shown literally; the text never reaches a rich-text engine.

#include <QString>

#include <vector>

namespace quillora {

struct MarkupRun {
    QString text;
    bool bold = false;
};

// The runs of s: "<b>" and "</b>" (letter case ignored) switch bold on and off, nesting counted
// (an unmatched "</b>" is ignored); adjacent characters of one weight form one run; the tags
// themselves produce no text.
std::vector<MarkupRun> ParseBoldMarkup(QStringView s);

// The characters the table shows for s: s without its "<b>" and "</b>" tags.
QString BoldMarkupShownText(QStringView s);

} // namespace quillora
