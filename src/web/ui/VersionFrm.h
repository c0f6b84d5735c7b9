#pragma once
// The window that announces a newer version: the installed and the available version and a link
// to the download page, which closes the program.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora {

class TVendorServices;

class TVersionForm : public QDialog {
    Q_OBJECT
public:
    TVersionForm(TVendorServices *vendor, QWidget *parent);

    // Centres the window over its parent and fills the two version labels.
    void FormShow();
    // Opens DownloadURL + "?ver=" + the installed version, then asks the program to end.
    void DownloadLinkClick();
    void CloseBtnClick();

    QLabel *InstalledLabel = nullptr;
    QLabel *AvailableLabel = nullptr;
    QLabel *DownloadLinkLabel = nullptr;
    QPushButton *CloseBtn = nullptr;

signals:
    // The user chose the download page: the program closes (asking first about unsaved titles).
    void closeProgramRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TVendorServices *vendor_;
};

// The one version window, set while it exists.
extern TVersionForm *VersionForm;

} // namespace quillora
