#pragma once
// The about window: the program's picture, name, version, maker, the vendor's web links and the
// icon credit line. Without a vendor host the vendor links and "Resources" are hidden.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora {

class TVendorServices;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm(TVendorServices *vendor, QWidget *parent);

    // Sets the version label, centres over the parent and keeps the size 340 x 483.
    void FormShow();
    void ResourcesBtnClick();
    // Opens a link of the four link labels.
    void OnAnchorClick(const QString &link);
    void CloseBtnClick();

    QLabel *VersionLabel = nullptr;
    QPushButton *ResourcesBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
    // Beside the version label, then the three below the maker line.
    QList<QLabel *> LinkLabels;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TVendorServices *vendor_;
};

// The one about window, set while it exists.
extern TAboutForm *AboutForm;

} // namespace quillora
