// Times the main window with 100,000 titles: loading a data file (with its repaints, Abort and
// peak memory), sorting by every column, saving to CSV and to a data file, and the
// multiple-input dialog's text work for 100,000 pasted lines. Prints the figures; the limits it
// checks are generous, the figures are for the README.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/DataFileFormat.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace quillora;

namespace {

constexpr int RowCount = 100'000;

// The process's resident memory now and at its peak since the last reset, in MB.
double MemoryMb(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024;
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

int failures = 0;

void Report(const char *what, double value, const char *unit, double limit)
{
    const bool ok = value <= limit;
    failures += ok ? 0 : 1;
    std::printf("%-46s %10.1f %s%s\n", what, value, unit, ok ? "" : "   OVER THE LIMIT");
}

// Writes the data file of RowCount titles: rows from real analyses of a few hundred titles,
// repeated with numbered titles.
void WriteSampleDataFile(const QString &path)
{
    TMainForm window;
    QStringList titles;
    const char *words[] = {"secret",  "tips",   "double", "traffic", "free",    "ultimate", "guide",   "win",
                           "holiday", "proven", "ways",   "write",   "readers", "love",     "amazing", "easy"};
    for (int i = 0; i < 400; ++i) {
        QString t;
        for (int w = 0; w < 4 + i % 6; ++w)
            t += QString::fromLatin1(words[(i * 7 + w * 5) % 16]) + u' ';
        titles << t + QString::number(i);
    }
    window.AnalyzeDialogTitles(titles);
    const TitleTable analysed = window.DataGrid()->ShownTable();
    TitleTable table;
    table.rows.reserve(RowCount);
    for (int r = 0; r < RowCount; ++r) {
        TitleRow row = analysed.rows[std::size_t(r) % analysed.rows.size()];
        row[TitleColumn] += u" #" + ToText(QString::number(r));
        table.rows.push_back(std::move(row));
    }
    WriteDataFile(std::filesystem::path(path.toStdString()), table);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--write") {
        // Run as a process of its own, so the memory it takes is not counted against the load.
        WriteSampleDataFile(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    const QString dataFile = home.file(QStringLiteral("titles-100000.qrlx"));
    const std::string writer = std::string(argv[0]) + " --write '" + dataFile.toStdString() + "'";
    if (std::system(writer.c_str()) != 0 || !QFile::exists(dataFile)) {
        std::printf("cannot write the data file\n");
        return 1;
    }
    std::printf("data file of %d titles: %.0f MB\n", RowCount, double(QFile(dataFile).size()) / 1e6);

    TMainForm window;
    window.resize(1000, 700);
    window.show();
    const double baseline = MemoryMb("VmRSS:");
    ResetPeakMemory();

    // Load, counting the event bursts the window gets while it reads.
    int bursts = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&bursts] { ++bursts; });
    ticker.start(10);
    seam.openAnswers << dataFile;
    QElapsedTimer t;
    t.start();
    window.MyTitlesLoadDataFileMIClick();
    const double loadMs = Ms(t);
    ticker.stop();
    if (window.DataGrid()->RowCount() - 1 != RowCount) {
        std::printf("load gave %d rows\n", window.DataGrid()->RowCount() - 1);
        return 1;
    }
    Report("load 100,000 titles", loadMs, "ms", 2000);
    std::printf("%-46s %10d\n", "  event bursts during the load", bursts);
    std::printf("%-46s %10.1f MB\n", "  memory of the empty window", baseline);
    Report("  peak memory of the process during the load", MemoryMb("VmHWM:"), "MB", 400);

    // Abort during a second load leaves the table as it was.
    QTimer::singleShot(100, &window,
                       [&window] { window.findChild<QToolButton *>(QStringLiteral("AbortBtn"))->click(); });
    seam.openAnswers << dataFile;
    t.start();
    window.MyTitlesLoadDataFileMIClick();
    Report("Abort 100 ms into a second load: stopped after", Ms(t), "ms", 1000);
    if (window.DataGrid()->RowCount() - 1 != RowCount) {
        std::printf("an aborted load changed the table\n");
        return 1;
    }

    // Scrolling: a page down and a full repaint of the table, again and again.
    {
        TitlesGrid *grid = window.DataGrid();
        constexpr int Frames = 100;
        t.start();
        for (int f = 0; f < Frames; ++f) {
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() +
                                                grid->verticalScrollBar()->pageStep() * 37);
            grid->viewport()->repaint();
        }
        Report("scroll a page and repaint the table", Ms(t) / Frames, "ms", 50);
    }

    QHeaderView *heading = window.DataGrid()->horizontalHeader();
    double slowestSort = 0;
    for (int c = 1; c < TitleColumnCount; ++c) {
        t.start();
        emit heading->sectionClicked(c);
        slowestSort = std::max(slowestSort, Ms(t));
    }
    Report("sort by a column (slowest of the eight)", slowestSort, "ms", 1000);

    seam.saveAnswers << home.file(QStringLiteral("out.csv"));
    t.start();
    window.MyTitlesSavetoCSVMIClick();
    Report("Save to CSV", Ms(t), "ms", 1000);
    seam.saveAnswers << home.file(QStringLiteral("out.qrlx"));
    t.start();
    window.MyTitlesSavetoDataFileMIClick();
    Report("Save to data file (flushed to the disk)", Ms(t), "ms", 5000);

    // The multiple-input dialog with 100,000 pasted lines.
    QStringList lines;
    for (int i = 0; i < RowCount; ++i)
        lines << QStringLiteral("a pasted title number %1").arg(i);
    const QString pasted = lines.join(QStringLiteral("\r\n"));
    t.start();
    InsertTitlesForm->PasteText(pasted);
    Report("dialog: paste 100,000 lines", Ms(t), "ms", 2000);
    t.start();
    InsertTitlesForm->SetTotalItems();
    Report("dialog: the count after a keystroke", Ms(t), "ms", 200);
    t.start();
    const QStringList taken = InsertTitlesForm->Lines();
    Report("dialog: the run's lines of 100,000", Ms(t), "ms", 1000);
    t.start();
    for (int burst = 0; burst < 1000; ++burst)
        InsertTitlesForm->ShowRemainder(taken);
    Report("dialog: 1,000 write-backs while hidden", Ms(t), "ms", 1000);
    t.start();
    InsertTitlesForm->ApplyRemainder();
    Report("dialog: the text written at the end", Ms(t), "ms", 1000);

    // A run over the dialog's lines: the time its remainder takes beside the scoring.
    {
        constexpr int RunTitles = 30'000;
        QStringList runLines;
        for (int i = 0; i < RunTitles; ++i)
            runLines << QStringLiteral("dialog run title %1").arg(i);
        const auto runOnce = [&](bool withDialog) {
            window.SetDataGrid();
            InsertTitlesForm->PasteText(runLines.join(u'\n'));
            QElapsedTimer run;
            run.start();
            if (withDialog)
                window.AnalyzeDialogTitles(InsertTitlesForm->Lines(),
                                           [](const QStringList &rest) { InsertTitlesForm->ShowRemainder(rest); });
            else
                window.AnalyzeDialogTitles(InsertTitlesForm->Lines());
            InsertTitlesForm->ApplyRemainder();
            return Ms(run);
        };
        const double bare = runOnce(false);
        const double withDialog = runOnce(true);
        std::printf("%-46s %10.1f ms\n", "run of 30,000 dialog titles", bare);
        Report("  of which the dialog's remainder", std::max(0.0, withDialog - bare), "ms", bare);
    }

    std::printf(failures == 0 ? "all within the limits\n" : "%d figures over the limits\n", failures);
    return failures == 0 ? 0 : 1;
}
