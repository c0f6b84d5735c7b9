// The titles table's "Predicted" column as a user gets it: a profile loaded in the audience window
// (through the file dialog) adds the column with the command line's rates, a sort by it waits for
// the rates, a re-analysed row gets its new rate, the profile is remembered for the next start,
// and unloading removes the column; a damaged profile is refused and changes nothing.

#include "analysis/AudienceProfile.h"
#include "app/SettingsFile.h"
#include "app/ui/MainFrm.h"
#include "common/FileIO.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/AudienceFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace quillora;

namespace {

// A profile whose rates vary with every feature.
std::string ProfileJson()
{
    AudienceReport report;
    report.rows = 100;
    AudienceModel &m = report.model;
    m.intercept = -1.25;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        m.mean[j] = 5.0 + double(j);
        m.sd[j] = 10.0;
        m.coefficient[j] = 0.04 * (double(j % 5) - 2.0);
    }
    return AudienceProfileJson(report, "test");
}

const QStringList Titles{QStringLiteral("Win A Free Holiday Today"),
                         QStringLiteral("How to cook rice in 10 minutes?"),
                         QStringLiteral("The secret guide nobody tells you about"),
                         QStringLiteral("Caf\u00e9 cr\u00e8me: the best \u2615 guide"),
                         QStringLiteral("7 proven ways to sleep better tonight"),
                         QStringLiteral("why")};

} // namespace

class PredictedColumnTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<test::WindowTestHome>();
        seam = std::make_unique<test::RecordingUserInteraction>();
        profile = home->file(QStringLiteral("profile.json"));
        WriteFileAtomic(profile.toStdString(), ProfileJson());
        start();
    }
    void cleanup()
    {
        window.reset();
        seam.reset();
        home.reset();
    }

    void loadShowsTheCliRatesAndUnloadRemovesThem()
    {
        window->AnalyzeDialogTitles(Titles);
        const int count = int(Titles.size());
        QCOMPARE(grid()->RowCount(), count + 1);
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount);

        const int titleWidth = grid()->columnWidth(TitleColumn);
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
        seam->openAnswers << profile;
        button("LoadProfileBtn")->click();
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount + 1);
        QCOMPARE(grid()->Heading(PredictedColumn), QStringLiteral("Predicted"));
        QVERIFY(!grid()->isColumnHidden(PredictedColumn));
        // At the window's first size the title column makes room: the new column shows whole.
        QCoreApplication::processEvents();
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(grid()->columnViewportPosition(PredictedColumn) + grid()->columnWidth(PredictedColumn) <=
                grid()->viewport()->width());
        QVERIFY(grid()->columnWidth(TitleColumn) < titleWidth);
        // A sort asked for while the rates are worked out waits for them.
        grid()->horizontalHeader()->sectionClicked(PredictedColumn);
        QVERIFY(!model()->predictionsComplete());
        QTRY_VERIFY(model()->predictionsComplete());
        QVERIFY(grid()->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(grid()->horizontalHeader()->sortIndicatorSection(), PredictedColumn);

        // Every row shows the command line's rate for its title, and the rows are in rate order.
        const QStringList fromCli = cliRates(Titles);
        double previous = -1;
        for (int row = 1; row <= count; ++row) {
            const QString shown = grid()->Cells(PredictedColumn, row);
            const int at = int(Titles.indexOf(grid()->UserTitle(row)));
            QVERIFY2(at >= 0, qPrintable(grid()->UserTitle(row)));
            QCOMPARE(shown, fromCli[at]);
            QVERIFY(shown.toDouble() >= previous);
            previous = shown.toDouble();
        }
        QCOMPARE(grid()->model()->index(0, PredictedColumn).data(Qt::TextAlignmentRole),
                 grid()->model()->index(0, OverallColumn).data(Qt::TextAlignmentRole));
        // A selected row takes the column in, and Ctrl+C copies it with the others.
        grid()->SelectRows(2, 2);
        QVERIFY(grid()->selectionModel()->isSelected(grid()->model()->index(1, PredictedColumn)));
        QVERIFY(grid()->SelectedCellsText().endsWith(QLatin1Char('\t') + grid()->Cells(PredictedColumn, 2)));

        // The column is a view: the files saved hold the stored columns only.
        seam->saveAnswers << home->file(QStringLiteral("saved.csv"));
        window->MyTitlesSavetoCSVMIClick();
        QFile saved(home->file(QStringLiteral("saved.csv")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(!saved.readAll().contains("Predicted"));

        // The profile is remembered: the next start shows the column again, with no message.
        QCOMPARE(savedProfileSetting(), profile);
        start();
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount + 1);
        QVERIFY(seam->messages.isEmpty());

        button("UnloadProfileBtn")->click();
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount);
        QCoreApplication::processEvents();
        QCOMPARE(grid()->columnWidth(TitleColumn), titleWidth);
        QCOMPARE(savedProfileSetting(), QString());
        start();
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount);
        QVERIFY(seam->messages.isEmpty());
    }

    void reanalysedRowGetsItsNewRate()
    {
        window->AnalyzeDialogTitles(Titles);
        QVERIFY(form()->LoadProfile(profile));
        QTRY_VERIFY(model()->predictionsComplete());
        const QString before = grid()->Cells(PredictedColumn, 1);

        // An edited title is no longer scored: its row shows no rate until it is analysed again.
        const QString edited = QStringLiteral("Ten secret tips to win every free contest?");
        grid()->setFocus();
        const QModelIndex at = grid()->model()->index(0, TitleColumn);
        grid()->setCurrentIndex(at);
        grid()->edit(at);
        QPointer<QLineEdit> editor = grid()->findChild<QLineEdit *>(QStringLiteral("CellEditor"));
        QVERIFY(editor);
        editor->setText(edited);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(grid()->Cells(OverallColumn, 1), QStringLiteral("-"));
        QCOMPARE(grid()->Cells(PredictedColumn, 1), QStringLiteral("-"));
        grid()->SelectRows(1, 1);
        window->ReanalyzeSelectedMIClick();
        QTRY_VERIFY(model()->predictionsComplete());
        const QString after = grid()->Cells(PredictedColumn, 1);
        QCOMPARE(after, cliRates({edited})[0]);
        QVERIFY(after != before);
        // The other rows keep theirs.
        QCOMPARE(grid()->Cells(PredictedColumn, 2), cliRates({Titles[1]})[0]);
    }

    void damagedProfileIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = QByteArray::fromStdString(ProfileJson());
        QByteArray edited = good;
        edited.replace("\"intercept\":-1.25", "\"intercept\":-1.5");
        QByteArray otherVersion = good;
        otherVersion.replace("\"version\":1", "\"version\":7");
        QTest::newRow("edited by hand") << edited << QStringLiteral("was changed after it was written");
        QTest::newRow("another version") << otherVersion << QStringLiteral("in a format this version cannot read");
        QTest::newRow("no profile") << QByteArray("Subject,Opens\r\n") << QStringLiteral("is not an audience profile");
    }

    void damagedProfileIsRefusedAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        window->AnalyzeDialogTitles(Titles);
        QVERIFY(form()->LoadProfile(profile));
        QTRY_VERIFY(model()->predictionsComplete());
        const QString rate = grid()->Cells(PredictedColumn, 3);

        const QString damaged = home->file(QStringLiteral("damaged.json"));
        WriteFileAtomic(damaged.toStdString(), bytes.toStdString());
        seam->openAnswers << damaged;
        button("LoadProfileBtn")->click();
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages[0].kind, MessageKind::Error);
        QVERIFY2(seam->messages[0].text.contains(message), qPrintable(seam->messages[0].text));
        QCOMPARE(grid()->Cells(PredictedColumn, 3), rate);
        QCOMPARE(form()->profileFile(), profile);
        QCOMPARE(savedProfileSetting(), profile);

        // The remembered profile damaged between two starts is dropped with a warning.
        WriteFileAtomic(profile.toStdString(), bytes.toStdString());
        seam->messages.clear();
        start();
        QCOMPARE(grid()->model()->columnCount(), TitleColumnCount);
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages[0].kind, MessageKind::Warning);
        QVERIFY2(seam->messages[0].text.startsWith(QStringLiteral("The audience profile used last time is no longer "
                                                                  "used: ")),
                 qPrintable(seam->messages[0].text));
        QVERIFY(seam->messages[0].text.contains(message));
        QCOMPARE(savedProfileSetting(), QString());
    }

private:
    void start()
    {
        window.reset();
        window = std::make_unique<TMainForm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    TitlesGrid *grid() const { return window->DataGrid(); }
    TitlesModel *model() const { return grid()->titlesModel(); }
    TAudienceForm *form() const { return window->findChild<TAudienceForm *>(QStringLiteral("AudienceForm")); }
    QPushButton *button(const char *name) const { return form()->findChild<QPushButton *>(QLatin1String(name)); }
    QString savedProfileSetting() const
    {
        return QString::fromStdString(
            ReadSetting(window->Paths().SoftIniFile, AudienceSection, AudienceProfileKey, ""));
    }

    // The "Predicted Rate" cells of "quillora-cli analyze --profile" for titles, in order. The
    // tool reads the same data folder (QUILLORA_HOME).
    QStringList cliRates(const QStringList &titles) const
    {
        QProcess cli;
        cli.start(QStringLiteral(QUILLORA_CLI_PATH), {QStringLiteral("analyze"), QStringLiteral("--profile"), profile});
        if (!cli.waitForStarted())
            return {};
        cli.write(titles.join(QLatin1Char('\n')).toUtf8() + '\n');
        cli.closeWriteChannel();
        cli.waitForFinished(60000);
        QStringList rates;
        const QList<QByteArray> lines = cli.readAllStandardOutput().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype open = line.lastIndexOf(",\"");
            rates << QString::fromUtf8(line.mid(open + 2, line.size() - open - 3));
        }
        return rates;
    }

    QString profile;
    std::unique_ptr<test::WindowTestHome> home;
    std::unique_ptr<test::RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

QTEST_MAIN(PredictedColumnTest)
#include "PredictedColumnTest.moc"
