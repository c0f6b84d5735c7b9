#pragma once
// The "Welcome" tab of the main window: the vendor's picture at the top (a click opens its link)
// and the welcome text below it, fetched once at start-up without holding up the window.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTabWidget;

namespace quillora {

class TVendorServices;
class TWelcomeTextLabel;

// The image area: the picture scaled to fit, centred; a click calls onClick.
class TWelcomeImage : public QWidget {
public:
    explicit TWelcomeImage(QWidget *parent);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
};

class TWelcomePage : public QWidget {
public:
    // The page of tabs, which must hold it as its first tab; "Analyzer" is the second.
    explicit TWelcomePage(QTabWidget *tabs);

    // Fetches the welcome answer (nothing without a vendor host, which hides the tab as an empty
    // answer does) and shows it when it arrives: the picture first (a failure leaves none), then
    // the text.
    void LoadWelcomeContent(TVendorServices &vendor);
    // Opens the picture's link when one is set.
    void WelcomeImageClick();
    // Opens a link of the welcome text when it is an http or https address.
    void WelcomeTextAnchorClick(const QString &AAnchor);

    TWelcomeImage *WelcomeImage = nullptr;
    TWelcomeTextLabel *WelcomeText = nullptr;

private:
    void hideTab();
    void showAnswer(const QString &result);
    void showPicture(const QByteArray &bytes, const QString &link, const QString &heightField);

    QTabWidget *tabs_;
    QPointer<TVendorServices> vendor_;
};

} // namespace quillora
