/*
 * Points QUILLORA_HOME at a temporary folder for the life of an object, and helps tests handle
 * files there and drive a window's title box. The object has to exist before any code that reads
 * the variable runs.
 */
#include "support/WindowTestHome.h"

#include "app/ui/MainFrm.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace quillora::test {

WindowTestHome::WindowTestHome()
{
    // Kept apart from the value, because an unset variable and one set to nothing both read as
    // empty, yet the destructor must restore them differently.
    hadPrevious_ = qEnvironmentVariableIsSet("QUILLORA_HOME");
    previous_ = qgetenv("QUILLORA_HOME");
    qputenv("QUILLORA_HOME", dir_.path().toLocal8Bit());
}

WindowTestHome::~WindowTestHome()
{
    if (hadPrevious_)
        qputenv("QUILLORA_HOME", previous_);
    else
        qunsetenv("QUILLORA_HOME");
}

QString WindowTestHome::path() const
{
    return dir_.path() + QLatin1Char('/');
}

QString WindowTestHome::file(const QString &name) const
{
    return path() + name;
}

void WindowTestHome::writePowerWords(const QStringList &entries) const
{
    QFile out(file(QStringLiteral("PowerWordsData.txt")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the power-word file");
    for (const QString &entry : entries)
        out.write(entry.toLatin1() + "\r\n");
}

void WindowTestHome::removeFile(const QString &name) const
{
    QFile::remove(file(name));
}

void EnterTitle(TMainForm &window, const QString &title)
{
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("TitleEdit"));
    if (!edit)
        qFatal("no title box");
    edit->setFocus();
    // setText replaces the old title without emitting textEdited; the Return key is then sent as a
    // real key event.
    edit->setText(title);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace quillora::test
