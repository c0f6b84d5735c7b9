/*
 * Opens addresses in the desktop's browser; those from outside must first pass IsWebAddress, and a
 * refused one is dropped silently.
 */
#include "web/ui/ShowWebpage.h"

#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"
#include "web/WebAddress.h"

#include <QUrl>

namespace quillora {

bool ShowWebpage(const QString &curl)
{
    const QUrl url(curl);
    return !curl.isEmpty() && url.isValid() && Interaction().openUrl(url);
}

void ShowOutsideWebpage(const QString &curl)
{
    if (IsWebAddress(ToText(curl)))
        ShowWebpage(curl);
}

} // namespace quillora
