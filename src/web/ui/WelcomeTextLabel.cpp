#include "web/ui/WelcomeTextLabel.h"

#include "ui/TextConvert.h"
#include "web/WelcomeMarkup.h"

#include <QImage>
#include <QTextDocument>

namespace quillora {
namespace {

// A document that answers every resource it is asked for without reading anything. An image
// gets an empty picture rather than nothing: for a missing image Qt's text layout loads the
// named file itself.
class OfflineTextDocument final : public QTextDocument {
public:
    explicit OfflineTextDocument(QObject *parent) : QTextDocument(parent)
    {
        setResourceProvider([](const QUrl &) { return QVariant(); });
    }

protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QString();
    }
};

} // namespace

TWelcomeTextLabel::TWelcomeTextLabel(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new OfflineTextDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
}

void TWelcomeTextLabel::ShowWelcomeText(const QString &markup)
{
    setHtml(ToQString(ReduceWelcomeMarkup(ToText(markup))));
}

QVariant TWelcomeTextLabel::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace quillora
