/*
 * Puts questions, messages and file choices to the user through modal Qt dialogs, and passes
 * clipboard and link requests to the desktop. Each dialog asks DialogParent for the active window
 * just before it opens. The boxes block in exec until they are answered, so the clicked button is
 * read only after it returns.
 */
#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace quillora {
namespace {

QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirm:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the four kinds; the box then has no picture.
    return QMessageBox::NoIcon;
}

} // namespace

void QtUserInteraction::showMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(IconOf(kind), MessageTitle(kind), text, QMessageBox::Ok, DialogParent());
    // Without this QMessageBox guesses the format, and a text that looks like HTML would be
    // rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUserInteraction::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, MessageTitle(MessageKind::Confirm), text, QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    box.setTextFormat(Qt::PlainText);
    // The questions asked this way destroy data when answered "Yes": Enter must not do it.
    box.setDefaultButton(QMessageBox::No);
    // Escape and the close box count as a click on "No", so the comparison below gives false for
    // them.
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

std::optional<bool> QtUserInteraction::askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Question, MessageTitle(MessageKind::Confirm), text, QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box press a button nobody sees, so they count as neither answer.
    QPushButton *dismiss = box.addButton(QMessageBox::Cancel);
    // The button stays in the box although hidden, because the escape button must be one of the
    // box's own buttons.
    dismiss->hide();
    box.setEscapeButton(dismiss);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return true;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return false;
    // Only the hidden button is left here: the question was dismissed, which callers must keep
    // apart from "No".
    return std::nullopt;
}

QString QtUserInteraction::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(DialogParent(), caption, folder, filter);
}

QString QtUserInteraction::saveFileName(const QString &caption, const QString &folder, const QString &proposedName,
                                        const QString &filter)
{
    // The folder and name are joined into one start path: "/tmp" and "a.txt" open the dialog in
    // /tmp with a.txt filled in. An absolute proposedName replaces the folder.
    return QFileDialog::getSaveFileName(DialogParent(), caption, QDir(folder).filePath(proposedName), filter);
}

QString QtUserInteraction::clipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void QtUserInteraction::setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool QtUserInteraction::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace quillora
