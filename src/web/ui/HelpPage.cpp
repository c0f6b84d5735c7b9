#include "web/ui/HelpPage.h"

#include "common/FileIO.h"
#include "ui/Messages.h"
#include "ui/UserInteraction.h"

#include <QFile>
#include <QUrl>

#include <exception>

namespace quillora {

QString HelpPageHtml()
{
    QFile page(QStringLiteral(":/help/QuilloraHelp.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

void OpenHelpPage(const std::filesystem::path &dataFolder)
{
    const std::filesystem::path file = dataFolder / HelpPageFileName;
    const std::string html = HelpPageHtml().toStdString();
    try {
        std::string present;
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            present = ReadFileBytes(file, html.size() + 1);
        if (present != html)
            WriteFileAtomic(file, html);
    } catch (const std::exception &) {
        // A page that cannot be read back (too large, unreadable) is written anew.
        try {
            WriteFileAtomic(file, html);
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(e.what()));
            return;
        }
    }
    Interaction().openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

} // namespace quillora
