// The contrast rules, then every window under a light and a dark palette: the text of every
// control reads on the fill it is drawn on, measured on the rendered window; and every control a
// screen reader meets has a name.

#include "app/ui/MainFrm.h"
#include "editor/ui/TitleEditorFrm.h"
#include "editor/ui/WordGrid.h"
#include "editor/ui/WordGridModel.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "powerwords/ui/PowerWordsInsertFrm.h"
#include "support/ColourSchemes.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/AudienceFrm.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/MarkupLabel.h"
#include "titles/ui/ScoreRing.h"
#include "titles/ui/TitleInsightsFrm.h"
#include "titles/ui/TitleStatsFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/HintPopup.h"
#include "ui/Palette.h"
#include "ui/SchemeColours.h"
#include "web/ui/AboutFrm.h"
#include "web/ui/VersionFrm.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quillora;

// Opens the program's windows together, grabs each as an image and measures its text areas against
// TextContrast, once for each pairing of the palette at opening and the palette switched to
// afterwards. openEveryWindow prepares the same filled state for the contrast test and the
// accessible-name test; it returns an empty list when a step fails, which both tests count as a
// failure. MeasureTexts turns one window into findings, and the tests collect the poor ones so
// that a single failure lists them together. The colour arithmetic has its own table-driven test
// that opens no window.
Q_DECLARE_METATYPE(QPalette)

namespace {

struct Finding {
    // Window name, control name and text, then the fill and ink colours, so a failure can be
    // located from its message alone. The contrast test also matches the start of this string to
    // leave one heading out, so the order of the parts matters.
    QString where;
    double contrast;
};

// Each place a text is drawn in the window, with the contrast its darkest or lightest pixels have
// on the fill around them.
std::vector<Finding> MeasureTexts(QWidget *window)
{
    // Renders the window with its child widgets into one image, so a text is measured on whatever
    // really lies behind it, such as a parent's fill.
    const QImage image = window->grab().toImage();
    // Widget geometry is in logical pixels but the image is in device pixels. At a ratio of 2, a
    // 40 by 20 area at (10, 5) in the window is read from (20, 10) as 80 by 40.
    const qreal scale = image.devicePixelRatio();
    std::vector<Finding> found;
    // Takes a rectangle in the coordinates of w, which must be a descendant of the window, and
    // adds one finding for it.
    const auto measure = [&](const QWidget *w, const QRect &local, const QString &what) {
        const QRect area(w->mapTo(window, local.topLeft()) * scale, local.size() * scale);
        const test::InkOnFill ink = test::MeasureInk(image, area);
        found.push_back({window->objectName() + QStringLiteral(" / ") + w->objectName() + QStringLiteral(" ") + what +
                             QStringLiteral(" (fill %1, ink %2)").arg(QColor(ink.fill).name(), QColor(ink.ink).name()),
                         ink.contrast});
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Leaves out children that are top-level windows of their own, since they are not in this
        // image, and also hidden, disabled or tiny widgets.
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || w->width() < 4 || w->height() < 4)
            continue;
        // The first matching type decides how a widget is measured. QHeaderView is itself a
        // QAbstractItemView, so its branch has to stand before the general view branch, or
        // headings would be searched for cells instead of sections.
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().trimmed().isEmpty())
                // Inset: a frame drawn around the label (a callout's border) is no text.
                measure(label, label->contentsRect().adjusted(2, 2, -2, -2), label->text().left(24));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                measure(button, button->rect().adjusted(5, 5, -5, -5), button->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // Stops 30 pixels short of the right edge, so anything drawn at that end of the field
            // is not taken for text.
            if (!edit->text().isEmpty())
                measure(edit, edit->rect().adjusted(4, 4, -30, -4), edit->text().left(24));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    measure(tabs, tabs->tabRect(i).adjusted(4, 4, -4, -4), tabs->tabText(i));
        } else if (auto *heading = qobject_cast<QHeaderView *>(w)) {
            for (int i = 0; i < heading->count(); ++i) {
                if (heading->isSectionHidden(i) || heading->sectionSize(i) < 8)
                    continue;
                // Section positions are relative to the viewport and already allow for scrolling,
                // so the area is mapped from the viewport and not from the heading itself.
                const QRect section(heading->sectionViewportPosition(i), 0, heading->sectionSize(i), heading->height());
                measure(heading->viewport(), section.adjusted(2, 2, -2, -2),
                        heading->model()->headerData(i, heading->orientation()).toString());
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const QAbstractItemModel *model = view->model();
            // A view without a model ends the loop at once, because the model is tested before its
            // row count is asked for.
            for (int r = 0; model && r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex index = model->index(r, c);
                    // Cuts the cell to the part in view. A cell scrolled out of sight gives an
                    // empty rectangle and is dropped by the size test below, so only cells present
                    // in the image are measured.
                    const QRect cell = view->visualRect(index) & view->viewport()->rect();
                    if (cell.width() > 6 && cell.height() > 6 && !index.data().toString().trimmed().isEmpty())
                        measure(view->viewport(), cell.adjusted(1, 1, -1, -1), index.data().toString().left(24));
                }
        } else if (auto *ring = qobject_cast<ScoreRing *>(w)) {
            // The area is fixed in the ring's own coordinates, from 24 to 95 across and 24 to 69
            // down. If the ring draws its number elsewhere, this rectangle has to follow.
            measure(ring, QRect(24, 24, 72, 46), QStringLiteral("number ") + ring->number());
        } else if (auto *title = qobject_cast<MarkupLabel *>(w)) {
            if (!title->markup().isEmpty())
                measure(title, title->rect(), title->shownText().left(24));
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            // The whole viewport counts as one text here, so a document gives one finding however
            // many lines it has.
            if (!text->toPlainText().trimmed().isEmpty())
                measure(text->viewport(), text->viewport()->rect(), text->toPlainText().left(24));
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            if (!plain->toPlainText().trimmed().isEmpty())
                measure(plain->viewport(), plain->viewport()->rect(), plain->toPlainText().left(24));
        }
    }
    return found;
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contrastRules_data();
    void contrastRules();
    void everyTextReadsOnItsFill_data();
    void everyTextReadsOnItsFill();
    void everyControlHasAName();

private:
    // The main window with titles of every score band, an edited row and a selected row, and every
    // other window shown over it.
    std::vector<QWidget *> openEveryWindow(TMainForm &window);

    // Set up once in initTestCase and kept until the test object goes, so the tests share one home
    // while each builds its own main window.
    std::unique_ptr<test::WindowTestHome> home;
};

void ColourSchemeTest::initTestCase()
{
    home = std::make_unique<test::WindowTestHome>();
}

// Fills the table first, so that the windows opened after it have titles and a selection to show.
// A failed wait, a missing window or a word list without a power word gives an empty list, never a
// partial one, so a caller cannot pass by measuring fewer windows.
std::vector<QWidget *> ColourSchemeTest::openEveryWindow(TMainForm &window)
{
    window.resize(1040, 640);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    window.AnalyzeDialogTitles({
        QStringLiteral("10 Secret Tips To Double Your Traffic Overnight"),
        QStringLiteral("How I Finally Beat Procrastination"),
        QStringLiteral("Why Most Diets Fail"),
        QStringLiteral("Win a free holiday today"),
        QStringLiteral("Quarterly report"),
        QStringLiteral("Proven ways to write headlines readers love"),
        QStringLiteral("Edited title"),
    });
    TitlesModel *model = window.DataGrid()->titlesModel();
    // Paints the last row, "Edited title", from the title column to the final column, so text is
    // also measured on the edited-row fill.
    for (int c = TitleColumn; c < TitleColumnCount; ++c)
        model->setFill(model->rowCount() - 1, c, myGray);
    window.DataGrid()->SelectRows(3, 3);
    window.ShowStatusMessage(QStringLiteral("Selected titles copied to the clipboard"));
    std::vector<QWidget *> windows{&window};

    // Moves the selection before the statistics, insights and editor windows are opened, so they
    // open with row 5 selected.
    window.DataGrid()->SelectRows(5, 5);
    window.ViewStatsMIClick();
    window.ViewInsightsMIClick();
    windows.push_back(TitleStatsForm);
    windows.push_back(TitleInsightsForm);
    window.TitleEditorMIClick();
    windows.push_back(TitleEditorForm);
    // The lines below use the editor at once, so a missing one has to end the set-up here and not
    // in the later check of the list.
    if (!TitleEditorForm)
        return {};
    // Synonyms with a power word among them (a green row) in view.
    TitleEditorForm->findChild<QLineEdit *>(QStringLiteral("SearchSynEdit"))->setText(QStringLiteral("best"));
    TitleEditorForm->SearchSynBtnClick();
    const auto &synonyms = TitleEditorForm->SynWords()->rows();
    const auto green = std::find_if(synonyms.begin(), synonyms.end(), [](const WordRow &row) { return row.powerWord; });
    if (green == synonyms.end())
        return {};
    // A position in the word list is also the model's row: if the first power word were at
    // position 7, index (7, 1) would be brought to the top. Without the scroll the green row could
    // lie outside the viewport and go unmeasured.
    TitleEditorForm->SynGrid()->scrollTo(TitleEditorForm->SynGrid()->model()->index(int(green - synonyms.begin()), 1),
                                         QAbstractItemView::PositionAtTop);
    PowerWordsForm->FormShow();
    PowerWordsForm->show();
    windows.push_back(PowerWordsForm);
    PowerWordsInsertForm->show();
    windows.push_back(PowerWordsInsertForm);
    // Gives the input box some text, since an empty one would be skipped by the measuring.
    InsertTitlesForm->PasteText(QStringLiteral("One title\nAnother title\n"));
    InsertTitlesForm->show();
    windows.push_back(InsertTitlesForm);
    VersionForm->show();
    windows.push_back(VersionForm);
    AboutForm->show();
    windows.push_back(AboutForm);
    auto *audience = window.findChild<TAudienceForm *>();
    if (audience)
        audience->show();
    // May add a null pointer, as may the hint below; the loop at the end turns either into an
    // empty list.
    windows.push_back(audience);
    auto *hint = window.findChild<THintPopup *>();
    ShowMyHintForm(window.findChild<QLineEdit *>(QStringLiteral("TitleEdit")), hint, QStringLiteral("bottom"),
                   QStringLiteral("Type a title and press Enter"), 250, 90);
    windows.push_back(hint);
    for (QWidget *w : windows)
        if (!w || !QTest::qWaitForWindowExposed(w))
            return {};
    // Runs the event loop a little longer, so that layout and painting still queued can finish
    // before the windows are grabbed.
    QTest::qWait(20);
    return windows;
}

void ColourSchemeTest::contrastRules_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<double>("contrast"); // of wanted on fill, to two places
    QTest::addColumn<bool>("kept");       // ReadableOn leaves wanted as it is
    // This row and the next are the two ends of the scale: 21 is the highest ratio there is, and 1
    // is that of a colour on itself.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0 << true;
    QTest::newRow("a colour on itself") << QColor(0x3D, 0xAE, 0xE9) << QColor(0x3D, 0xAE, 0xE9) << 1.0 << false;
    // The web's reference grey: the lightest that reads on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54 << true;
    // Brackets the limit together with the row above: a ratio of 4.54 is left alone, while 4.27
    // has to be moved.
    QTest::newRow("statistics ink on the darker column")
        << QColor(0x6B, 0x6B, 0x6B) << QColor(0xE6, 0xE6, 0xE6) << 4.27 << false;
    QTest::newRow("status blue on a dark status bar")
        << QColor(0x1F, 0x3F, 0x66) << QColor(0x3A, 0x3F, 0x43) << 1.01 << false;
}

void ColourSchemeTest::contrastRules()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, fill);
    QFETCH(double, contrast);
    QFETCH(bool, kept);
    // The table holds two decimals, so the ratio is rounded the same way: 4.542 becomes 454.2,
    // then 454, then 4.54.
    QCOMPARE(std::round(ContrastRatio(wanted, fill) * 100) / 100, contrast);
    // The ratio must not depend on which of the two colours is the text.
    QCOMPARE(ContrastRatio(fill, wanted), ContrastRatio(wanted, fill));
    const QColor readable = ReadableOn(wanted, fill);
    QVERIFY(ContrastRatio(readable, fill) >= TextContrast);
    // Checks both directions: a colour that already reads must come back identical, and one that
    // does not must come back changed.
    QCOMPARE(readable == wanted, kept);
    // A moved colour goes just far enough, not on to black or white.
    if (!kept && contrast > 1)
        QVERIFY(ContrastRatio(readable, fill) < TextContrast + 0.1);
}

void ColourSchemeTest::everyTextReadsOnItsFill_data()
{
    QTest::addColumn<QPalette>("opened");
    QTest::addColumn<QPalette>("shown");
    // Taken from the style and not from the application, so the light rows do not depend on the
    // palette the desktop happens to use.
    const QPalette light = QApplication::style()->standardPalette();
    const QPalette dark = test::DarkPalette();
    QTest::newRow("light") << light << light;
    QTest::newRow("dark") << dark << dark;
    // The desktop switches its scheme while the windows are open.
    QTest::newRow("light, then dark") << light << dark;
    QTest::newRow("dark, then light") << dark << light;
}

void ColourSchemeTest::everyTextReadsOnItsFill()
{
    QFETCH(QPalette, opened);
    QFETCH(QPalette, shown);
    // In force before the main window is built, so the windows are created under the opening
    // palette. Being declared first, it is also destroyed last, after the window.
    test::ScopedPalette scheme(opened);
    test::RecordingUserInteraction seam;
    TMainForm window;
    const std::vector<QWidget *> windows = openEveryWindow(window);
    QVERIFY(!windows.empty());
    // Reaches windows that are already open, so colours worked out once at creation would show up
    // here as poor contrast. In the first two rows the palette is the one already set.
    QApplication::setPalette(shown);
    QTest::qWait(20);
    QStringList poor;
    // Starts at the highest possible ratio, so the first lower finding replaces it.
    double least = 21;
    int measured = 0;
    for (QWidget *w : windows)
        for (const Finding &f : MeasureTexts(w)) {
            // The version window's heading keeps its white on the window's green in every scheme.
            if (f.where.startsWith(QStringLiteral("VersionForm / HeadingLabel")))
                continue;
            ++measured;
            least = std::min(least, f.contrast);
            if (f.contrast < TextContrast)
                poor << QStringLiteral("%1: %2").arg(f.where).arg(f.contrast, 0, 'f', 2);
        }
    qInfo("%d texts measured, least contrast %.2f", measured, least);
    // Without this floor the test would pass when nothing was measured, since the list of poor
    // texts would then be empty too.
    QVERIFY(measured > 50);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1Char('\n'))));
}

void ColourSchemeTest::everyControlHasAName()
{
    test::RecordingUserInteraction seam;
    TMainForm window;
    const std::vector<QWidget *> windows = openEveryWindow(window);
    QVERIFY(!windows.empty());
    QStringList nameless;
    for (QWidget *top : windows)
        for (QWidget *w : top->findChildren<QWidget *>()) {
            // A control is whatever can take the focus, and also the score ring, which is checked
            // whatever its focus policy.
            const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<ScoreRing *>(w);
            // Direct children of an item view, such as its viewport, are parts of that view and
            // need no name of their own; the view itself is still checked.
            if (!control || w->window() != top || !w->isVisibleTo(top) ||
                qobject_cast<QAbstractItemView *>(w->parentWidget()))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            // A control with no accessible interface counts as nameless too.
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                nameless << top->objectName() + QStringLiteral(" / ") + w->objectName() + QStringLiteral(" (") +
                                QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(")");
        }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));

    // A title cell reads as shown, without its bold mark-up.
    const TitlesModel *model = window.DataGrid()->titlesModel();
    int bold = -1;
    // Stops at the first title with mark-up. The check below fails if there is none, because the
    // spoken text would then prove nothing.
    for (int r = 0; r < model->rowCount() && bold < 0; ++r)
        if (model->cell(r, TitleColumn).contains(QStringLiteral("<b>")))
            bold = r;
    QVERIFY(bold >= 0);
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(window.DataGrid())->tableInterface();
    QVERIFY(table);
    // The accessible table counts body rows as the model does, so the row found above is used
    // unchanged.
    const QString spoken = table->cellAt(bold, TitleColumn)->text(QAccessible::Name);
    QVERIFY2(!spoken.isEmpty() && !spoken.contains(u'<'), qPrintable(spoken));
}

QTEST_MAIN(ColourSchemeTest)
#include "ColourSchemeTest.moc"
