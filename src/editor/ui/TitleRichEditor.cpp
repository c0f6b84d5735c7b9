/*
 * A text box that holds a title as a single block, with bold as the only formatting its own
 * methods apply. Text set by code, pasted or dropped passes through OneLine, and Enter is turned
 * into a signal, so no second block arises. That is what lets positions in the raw text, the
 * selection and the bold mask refer to the same characters. Copy, cut and paste keys are also only
 * signalled, which leaves the clipboard work to the owner.
 */
#include "editor/ui/TitleRichEditor.h"

#include "ui/TextConvert.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quillora {
namespace {

// The format carries nothing but the weight, so inserted text takes over no other formatting from
// its neighbours.
QTextCharFormat RunFormat(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// The shortcuts a rich-text box would use for formatting and alignment.
bool IsFormattingKey(const QKeyEvent *event)
{
    // Only the Ctrl bit is tested, so combinations such as Ctrl+Shift+B count too.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_B:
    case Qt::Key_E:
    case Qt::Key_I:
    case Qt::Key_L:
    case Qt::Key_R:
    case Qt::Key_U:
        return true;
    default:
        return false;
    }
}

} // namespace

TitleRichEditor::TitleRichEditor(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(true);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &TitleRichEditor::keepTypingPlain);
}

// The usual toPlainText would turn a no-break space into an ordinary one.
QString TitleRichEditor::plainText() const
{
    // One block only, so the raw text is the title without any conversion of its characters.
    return document()->toRawText();
}

// Each break becomes one space: a, CR LF, b, LF, LF, c gives "a b", two spaces, then "c". Repeated
// breaks are not merged.
QString TitleRichEditor::OneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // CR LF is one break: the LF adds the space
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029)
            out += u' ';
        else
            out += QChar(c);
    }
    return out;
}

// Clearing also drops the undo history and the selection; the cursor ends up behind the new text.
void TitleRichEditor::setPlain(const QString &text)
{
    clear();
    appendPlain(text);
}

void TitleRichEditor::appendPlain(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(OneLine(text), RunFormat(false));
    setTextCursor(cursor);
}

void TitleRichEditor::setRuns(const std::vector<BoldRun> &runs)
{
    clear();
    QTextCursor cursor(document());
    // The edit block groups the insertions into one change, so the document is not laid out anew
    // for every run.
    cursor.beginEditBlock();
    for (const BoldRun &run : runs)
        cursor.insertText(OneLine(ToQString(run.text)), RunFormat(run.bold));
    cursor.endEditBlock();
    setTextCursor(cursor);
    // The cursor now stands behind the last run; if that was bold, typing would go on in bold.
    keepTypingPlain();
}

QString TitleRichEditor::selectedText() const
{
    const auto [start, end] = selectionRange();
    return plainText().mid(start, end - start);
}

// Start never exceeds end, whichever way the user selected. Without a selection both are the
// cursor position, which makes selectedText empty.
std::pair<qsizetype, qsizetype> TitleRichEditor::selectionRange() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// Gives one entry per UTF-16 unit, in step with plainText: "Get " plain and "free" bold yield four
// false, then four true.
std::vector<bool> TitleRichEditor::boldMask() const
{
    std::vector<bool> mask;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            mask.insert(mask.end(), std::size_t(fragment.length()), fragment.charFormat().fontWeight() >= QFont::Bold);
        }
    return mask;
}

// Also runs on every format change, including its own; the second call finds the normal weight and
// stops.
void TitleRichEditor::keepTypingPlain()
{
    // What the user types next never continues a bold run.
    if (currentCharFormat().fontWeight() != QFont::Normal)
        setCurrentCharFormat(RunFormat(false));
}

void TitleRichEditor::keyPressEvent(QKeyEvent *event)
{
    // The event is accepted so that Enter does not travel on to the dialog's default button. A
    // held key is swallowed but signals once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat())
            emit enterPressed();
        return;
    }
    if (IsFormattingKey(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit copyRequested();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        emit pasteRequested();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        event->accept();
        // Cut needs a selection to be signalled, whereas copy is signalled without one too.
        if (textCursor().hasSelection())
            emit cutRequested();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool TitleRichEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void TitleRichEditor::insertFromMimeData(const QMimeData *source)
{
    // Dropped text of any kind arrives as plain text on the one line.
    if (!source->hasText())
        return;
    // The cursor brings its selection along, so the inserted text replaces it.
    QTextCursor cursor = textCursor();
    cursor.insertText(OneLine(source->text()), RunFormat(false));
    setTextCursor(cursor);
}

// Offers plain text only, so the bold never leaves the editor. The caller takes ownership of the
// object.
QMimeData *TitleRichEditor::createMimeDataFromSelection() const
{
    auto *mime = new QMimeData;
    mime->setText(selectedText());
    return mime;
}

} // namespace quillora
