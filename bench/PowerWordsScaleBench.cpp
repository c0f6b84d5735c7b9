// Times the power words window with 100,000 entries: opening it, a keystroke of the search,
// inserting 100,000 words into 100,000 (half of them present), deleting a large selection and
// "Done". Prints the figures; the limits it checks are generous, the figures are for the README.

#include "app/ui/MainFrm.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "powerwords/ui/PowerWordsGrid.h"
#include "powerwords/ui/PowerWordsModel.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "ui/TextConvert.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>

using namespace quillora;

namespace {

constexpr int EntryCount = 100'000;

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Steps that went over their limit; main turns a count above zero into exit status 1.
int failures = 0;

void Report(const char *what, double value, double limit)
{
    // A time equal to the limit still passes.
    const bool ok = value <= limit;
    failures += ok ? 0 : 1;
    std::printf("%-52s %10.1f ms%s\n", what, value, ok ? "" : "   OVER THE LIMIT");
}

// Numbers the words from first to first + count - 1, so two calls with overlapping ranges share
// exactly the words of the overlap.
std::vector<Text> Words(int first, int count)
{
    std::vector<Text> words;
    words.reserve(std::size_t(count));
    for (int i = first; i < first + count; ++i)
        words.push_back(u"power word " + ToText(QString::number(i)));
    return words;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed. With the offscreen one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    seam.defaultAnswer = true;
    TMainForm window;
    // The list is saved before the form is timed, so that opening finds 100,000 entries. The path
    // comes from the window, which therefore has to exist first.
    SavePowerWords(window.Paths().PowerWordsFile, Words(0, EntryCount));
    TPowerWordsForm &form = *PowerWordsForm;
    form.show();

    QElapsedTimer t;
    t.start();
    form.FormShow();
    // Runs the events that the call has queued, such as repaints, so that they count towards the
    // step that caused them.
    QCoreApplication::processEvents();
    Report("open with 100,000 entries (read, fill, paint)", Ms(t), 2500);

    t.restart();
    form.SearchPowerwordsEdit()->setText(QStringLiteral("9"));
    QCoreApplication::processEvents();
    Report("search keystroke over 100,000 entries", Ms(t), 500);
    t.restart();
    form.SearchPowerwordsEdit()->setText(QStringLiteral("9?9"));
    QCoreApplication::processEvents();
    Report("search keystroke with a wildcard", Ms(t), 500);
    // Lifts the filter before the insertion is timed; the restart below leaves this call out of
    // the figure.
    form.ClearSearch();

    t.restart();
    // Words 50,000 to 149,999: the first 50,000 of them are in the saved list already, the others
    // are new.
    form.InsertWords(Words(EntryCount / 2, EntryCount));
    QCoreApplication::processEvents();
    Report("insert 100,000 words into 100,000 (half present)", Ms(t), 5000);

    // Selecting comes before the restart, so the figure is for the deletion alone.
    form.PowGrid()->SelectRows(1, EntryCount / 2);
    t.restart();
    form.DeleteSelectedRowsMIClick();
    QCoreApplication::processEvents();
    Report("delete 50,000 selected rows", Ms(t), 2500);

    t.restart();
    form.DoneBtnClick();
    Report("Done with 100,000 entries (save)", Ms(t), 2500);
    std::printf("%s\n", qPrintable(form.TotalLabel()->text()));
    return failures == 0 ? 0 : 1;
}
