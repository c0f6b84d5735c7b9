/*
 * Reads the help page from the program's resources as UTF-8, giving an empty string when it can't
 * be opened.
 */
#include "web/ui/HelpPage.h"

#include <QFile>

namespace quillora {

QString HelpPageHtml()
{
    QFile page(QStringLiteral(":/help/QuilloraHelp.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

} // namespace quillora
