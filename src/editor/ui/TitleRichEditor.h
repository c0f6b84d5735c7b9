#pragma once
// The title editor's one-line rich-text box (`RichEditor`): plain text plus the program's own bold
// runs and nothing else. Pasted or dropped rich text arrives as plain text on one line, the
// formatting shortcuts do nothing, Enter adds no line break, and text typed after a bold word is
// plain. Clipboard keys go to the owner, which uses the program's clipboard routines.

#include "editor/TitleBoldRuns.h"

#include <QTextEdit>

#include <vector>

namespace quillora {

class TitleRichEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TitleRichEditor(QWidget *parent = nullptr);

    // The text as typed, code for code (no character is converted).
    QString plainText() const;
    // Replaces the content by text as plain text (line breaks become spaces); the cursor ends up
    // at the end.
    void setPlain(const QString &text);
    // Appends text as plain text at the very end (line breaks become spaces).
    void appendPlain(const QString &text);
    // Replaces the content by runs, bold where marked.
    void setRuns(const std::vector<BoldRun> &runs);
    // The selected text, code for code; empty when nothing is selected.
    QString selectedText() const;
    // The selection as UTF-16 positions of plainText(), start <= end (equal when none).
    std::pair<qsizetype, qsizetype> selectionRange() const;
    // The bold state of each character of plainText().
    std::vector<bool> boldMask() const;

    // Text with every line break (CR LF, CR, LF, U+2028, U+2029) replaced by one space.
    static QString OneLine(const QString &text);

signals:
    // Enter or Return was pressed (no line break was added).
    void enterPressed();
    // The copy keys (Ctrl+C, Ctrl+Insert) were pressed.
    void copyRequested();
    // The paste keys (Ctrl+V, Shift+Insert) were pressed.
    void pasteRequested();
    // The cut keys (Ctrl+X, Shift+Delete) were pressed with text selected.
    void cutRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void keepTypingPlain();
};

} // namespace quillora
