#pragma once
// A data folder for window tests: a temporary folder set as QUILLORA_HOME before any window is
// created, so the first-start files are written there, with helpers to write its power-word file.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quillora {
class TMainForm;
}

namespace quillora::test {

class WindowTestHome {
public:
    WindowTestHome();
    ~WindowTestHome();
    WindowTestHome(const WindowTestHome &) = delete;
    WindowTestHome &operator=(const WindowTestHome &) = delete;

    // The folder, ending in "/".
    QString path() const;
    QString file(const QString &name) const;
    // Replaces the power-word file with these entries (CR LF after each).
    void writePowerWords(const QStringList &entries) const;
    void removeFile(const QString &name) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// Types text into the window's title box and presses Enter.
void EnterTitle(TMainForm &window, const QString &title);

} // namespace quillora::test
