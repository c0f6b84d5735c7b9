// The files given to the desktop program on its command line (a double-click on a data file in
// the file manager passes it here).

#include "app/ui/MainFrm.h"

#include "titles/DataFileFormat.h"
#include "titles/FileNames.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "ui/TextConvert.h"

#include <QStringList>

namespace quillora {

void TMainForm::OpenCommandLineFiles(const QStringList &paths)
{
    bool titleLists = false;
    for (const QString &path : paths) {
        if (CheckFileExtention(ToText(path), DataFileExtension)) {
            LoadDataFile(path);
        } else if (InsertTitlesForm) {
            InsertTitlesForm->OpenTitleFile(path);
            titleLists = true;
        }
    }
    if (titleLists)
        emit multipleInputRequested();
}

} // namespace quillora
