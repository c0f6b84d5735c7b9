// Writes a picture of the title editor with an analysed title and a searched word to
// $QUILLORA_SCREENSHOT_DIR/title-editor.png, and its suggestions to title-editor-suggestions.png; skipped when the
// variable is not set.

#include "app/ui/MainFrm.h"
#include "editor/ui/TitleEditorFrm.h"
#include "editor/ui/TitleRichEditor.h"
#include "editor/ui/WordGrid.h"
#include "editor/ui/WordGridModel.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitlesGrid.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace quillora;

class TitleEditorScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot();
};

void TitleEditorScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    test::WindowTestHome home; // the first start writes the built-in power-word list and the thesaurus
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.resize(1040, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::EnterTitle(window, QStringLiteral("Win a free holiday at the best beach in the world"));
    window.DataGrid()->SelectRows(1, 1);
    window.TitleEditorMIClick();
    TTitleEditorForm *editor = TitleEditorForm;
    QVERIFY(editor && editor->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    editor->findChild<QLineEdit *>(QStringLiteral("SearchSynEdit"))->setText(QStringLiteral("best"));
    editor->SearchSynBtnClick();
    editor->findChild<QLineEdit *>(QStringLiteral("SearchPowerwordsEdit"))->setText(QStringLiteral("top"));
    // "best" selected, as before inserting a synonym in its place.
    QTextCursor cursor = editor->RichEditor()->textCursor();
    cursor.setPosition(26);
    cursor.setPosition(30, QTextCursor::KeepAnchor);
    editor->RichEditor()->setTextCursor(cursor);
    editor->ShowStatus(QString::fromUtf8(editormsg::DataCalculated));
    QTest::qWait(50);
    // The first synonym that is a power word (green) in view.
    const auto &rows = editor->SynWords()->rows();
    const auto green = std::find_if(rows.begin(), rows.end(), [](const WordRow &row) { return row.powerWord; });
    QVERIFY(green != rows.end());
    editor->SynGrid()->scrollTo(editor->SynGrid()->model()->index(int(green - rows.begin()), 1),
                                QAbstractItemView::PositionAtCenter);
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("title-editor.png"));
    QVERIFY(editor->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));

    // The same title's rewrite suggestions.
    auto *pages = editor->findChild<QTabWidget *>(QStringLiteral("WordPages"));
    QVERIFY(pages);
    pages->setCurrentIndex(1);
    QTest::qWait(50);
    const QString suggestions = QDir(folder).filePath(QStringLiteral("title-editor-suggestions.png"));
    QVERIFY(editor->grab().save(suggestions));
    qInfo("Wrote %s", qPrintable(suggestions));
}

QTEST_MAIN(TitleEditorScreenshot)
#include "TitleEditorScreenshot.moc"
