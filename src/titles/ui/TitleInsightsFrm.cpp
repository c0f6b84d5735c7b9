/*
 * Shows how one title of the grid reads, how it looks in a search result and an inbox, and how its
 * words are balanced. The constructor builds empty labels and preview widgets; LoadInsights then
 * reads the row given by rowIndex, has the title analysed and spreads the one result over all of
 * them. That result is kept in shown_. Since the texts wrap, the minimum height is worked out
 * again after each load, show and resize. Colours are set apart from the texts, in a callback that
 * follows the desktop's scheme.
 */
#include "titles/ui/TitleInsightsFrm.h"

#include "titles/ui/GridRoutines.h"
#include "titles/ui/InsightPreviews.h"
#include "titles/ui/TitlesGrid.h"
#include "ui/Messages.h"
#include "ui/SchemeColours.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/WindowPlacement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace quillora {

// The constructor sets this pointer and the destructor clears it, so it is null while no such
// window exists.
TTitleInsightsForm *TitleInsightsForm = nullptr;

namespace {

constexpr int kWindowWidth = 680;
constexpr int kWindowHeight = 640;
// Room left on the screen for the window's frame.
constexpr int ScreenRoom = 60;

QString Latin1(std::string_view s)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString Number(double value, int decimals)
{
    // Fixed notation keeps exponents out of the texts: 61.28 with one decimal gives "61.3".
    return QString::number(value, 'f', decimals);
}

QLabel *MakeLabel(const char *name, QWidget *parent, bool wrap = true)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Title text is shown as typed: no rich-text engine sees it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

// The window's background: #F4F6FA under a light palette, the palette's own under a dark one.
QColor Background()
{
    const QPalette scheme = QGuiApplication::palette();
    return SchemeColour(scheme, QColor(0xF4F6FA), scheme.color(QPalette::Window));
}

// The accent colour as it reads on the window's background (unchanged on the light one).
QString Accent(QRgb accent)
{
    return ReadableOn(QColor(accent), Background()).name();
}

QLabel *MakeHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // All headings share this object name, by which the colour scheme callback finds them for
    // styling.
    label->setObjectName(QStringLiteral("HeadingLabel"));
    return label;
}

QString CutNote(const TitlePreview &preview, const QString &whole, const QString &cut)
{
    return preview.cut ? cut : whole;
}

QString Swatch(const QColor &colour)
{
    // The square is an HTML entity coloured by a span, so it shows properly only in a label set to
    // rich text.
    return QStringLiteral("<span style=\"color:%1\">&#9632;</span>").arg(colour.name());
}

} // namespace

TTitleInsightsForm::TTitleInsightsForm(const TitlesGrid &grid, std::function<SentimentFiles()> lexicons,
                                       QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), grid_(grid),
      lexicons_(std::move(lexicons)), mainWindow_(mainWindow)
{
    TitleInsightsForm = this;
    setObjectName(QStringLiteral("TitleInsightsForm"));
    setWindowTitle(QStringLiteral("Title Insights"));
    setModal(false);
    resize(kWindowWidth, kWindowHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(4);

    TitleLabel = MakeLabel("TitleLabel", this);
    layout->addWidget(TitleLabel);

    auto *facts = new QHBoxLayout;
    auto *typeColumn = new QVBoxLayout;
    typeColumn->addWidget(MakeHeading(QStringLiteral("Headline type"), this));
    TypeLabel = MakeLabel("TypeLabel", this);
    typeColumn->addWidget(TypeLabel);
    facts->addLayout(typeColumn, 1);
    auto *readingColumn = new QVBoxLayout;
    readingColumn->addWidget(MakeHeading(QStringLiteral("Reading level"), this));
    ReadingLabel = MakeLabel("ReadingLabel", this);
    readingColumn->addWidget(ReadingLabel);
    facts->addLayout(readingColumn, 2);
    layout->addLayout(facts);

    layout->addWidget(MakeHeading(QStringLiteral("In a search result"), this));
    SearchPreview = new SearchPreviewBox(this);
    layout->addWidget(SearchPreview);
    SearchNoteLabel = MakeLabel("SearchNoteLabel", this);
    layout->addWidget(SearchNoteLabel);

    layout->addWidget(MakeHeading(QStringLiteral("As an e-mail subject"), this));
    InboxPreview = new InboxPreviewBox(this);
    layout->addWidget(InboxPreview);
    InboxNoteLabel = MakeLabel("InboxNoteLabel", this);
    layout->addWidget(InboxNoteLabel);

    layout->addWidget(MakeHeading(QStringLiteral("Word balance"), this));
    BalanceBar = new WordBalanceBar(this);
    layout->addWidget(BalanceBar);
    BalanceLabel = new QLabel(this);
    BalanceLabel->setObjectName(QStringLiteral("BalanceLabel"));
    BalanceLabel->setTextFormat(Qt::RichText); // only the program's own legend, never title text
    BalanceLabel->setWordWrap(true);
    layout->addWidget(BalanceLabel);

    layout->addWidget(MakeHeading(QStringLiteral("First and last words"), this));
    WordsLabel = MakeLabel("WordsLabel", this);
    layout->addWidget(WordsLabel);
    layout->addStretch(1);

    auto *band = new QHBoxLayout;
    band->addStretch(1);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setMinimumSize(90, 28);
    band->addWidget(CloseBtn);
    layout->addLayout(band);
    // Closing only hides the window: the object, its texts and the global pointer stay in place.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::hide);

    // The background and the accents follow the desktop's scheme, also when it changes while the
    // window exists.
    FollowColourScheme(this, [this] {
        // The colours are computed inside the callback, not captured, so each call takes them from
        // the palette of that moment.
        setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(Background().name()));
        TitleLabel->setStyleSheet(
            QStringLiteral("font-size: 15px; font-weight: bold; color: %1;").arg(Accent(0x24364F)));
        TypeLabel->setStyleSheet(QStringLiteral("font-size: 18px; color: %1;").arg(Accent(0x2E6FB7)));
        for (QLabel *heading : findChildren<QLabel *>(QStringLiteral("HeadingLabel")))
            heading->setStyleSheet(
                QStringLiteral("font-weight: bold; color: %1; margin-top: 6px;").arg(Accent(0x1F3F66)));
    });
}

TTitleInsightsForm::~TTitleInsightsForm()
{
    // A newer window may have taken over the pointer; destroying an older one must not clear it.
    if (TitleInsightsForm == this)
        TitleInsightsForm = nullptr;
}

// The position is set before the base class handles the event, and the height is corrected once
// the window is being shown.
void TTitleInsightsForm::showEvent(QShowEvent *event)
{
    CenterOnWindow(*this, mainWindow_);
    QDialog::showEvent(event);
    keepContentHeight();
}

// A narrower window wraps its labels into more lines, so the height needed changes with the width.
void TTitleInsightsForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    keepContentHeight();
}

void TTitleInsightsForm::keepContentHeight()
{
    // A window's minimum size ignores the height its wrapped labels need at a given width: a
    // long title was cut at the top and the notes ran over the preview boxes.
    QLayout *content = layout();
    // Without height-for-width there is no wrapped content to measure, and the minimum size is
    // left alone.
    if (!content || !content->hasHeightForWidth())
        return;
    // Measured at the current width, since the same text needs more lines in a narrower window.
    int needed = content->totalHeightForWidth(width());
    // A title of hundreds of words would ask for more than the screen holds.
    if (const QScreen *shown = screen())
        needed = std::min(needed, shown->availableGeometry().height() - ScreenRoom);
    // Set by hand, the minimum no longer follows the layout: its width is kept as well.
    const QSize smallest(content->totalMinimumSize().width(), needed);
    // Setting a minimum can enlarge the window and so lead back here through resizeEvent; skipping
    // an equal size ends that round.
    if (smallest != minimumSize())
        setMinimumSize(smallest);
}

// Set rowIndex before calling this. An unusable row returns early and leaves the window's former
// contents as they were.
void TTitleInsightsForm::LoadInsights()
{
    // Row 0 is refused as well as negative rows, so the first row accepted is 1.
    if (rowIndex <= 0 || rowIndex >= grid_.RowCount() || grid_.FirstTitleEmpty())
        return;
    // The insights measure the title as the user typed it, not the table's lower-cased cell.
    const QString title = grid_.UserTitle(rowIndex);
    // The column is looked up by its heading, so this text must match the one the grid uses.
    const QString found = grid_.Cells(GetColIndexFNC(grid_, QStringLiteral("Power Words")), rowIndex);
    try {
        // The lexicons are fetched inside the try block, so an exception while getting them is
        // reported like one from the analysis. In both cases no label has been touched yet, and
        // the window goes on showing the previous title.
        shown_ = GetTitleInsights(ToText(title), ToText(found), lexicons_());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    const TitleInsights &r = shown_;
    TitleLabel->setText(title);
    TypeLabel->setText(Latin1(HeadlineTypeName(r.type)));
    // Without words there is no ease or grade to speak of, so a fixed sentence stands in for the
    // figures.
    if (r.reading.words == 0) {
        ReadingLabel->setText(QStringLiteral("No words to read."));
    } else {
        // The window keeps the reading ease within 0-100 and says "under grade 1" below grade 1.
        const QString grade = r.reading.grade < 1 ? QStringLiteral("under grade 1")
                                                  : QStringLiteral("grade %1").arg(Number(r.reading.grade, 1));
        // The ease is shown through ShownReadingEase, while its wording is chosen from the
        // unadjusted value.
        ReadingLabel->setText(QStringLiteral("Reading ease %1 (%2), %3\n%4 words, %5 syllables, %6 sentence(s)")
                                  .arg(Number(ShownReadingEase(r.reading.readingEase), 1),
                                       Latin1(ReadingEaseWording(r.reading.readingEase)), grade,
                                       QString::number(r.reading.words), QString::number(r.reading.syllables),
                                       QString::number(r.reading.sentences)));
    }
    SearchPreview->setPreview(r.search);
    SearchNoteLabel->setText(QStringLiteral("%1 px of %2 px: %3")
                                 .arg(Number(r.searchWidthPx, 0), Number(SearchTitleWidthLimitPx, 0),
                                      CutNote(r.search, QStringLiteral("shown whole"), QStringLiteral("cut"))));
    InboxPreview->setPreviews(r.phoneSubject, r.desktopSubject);
    InboxNoteLabel->setText(QStringLiteral("Phone (%1 characters): %2. Desktop (%3 characters): %4.")
                                .arg(QString::number(PhoneSubjectLength),
                                     CutNote(r.phoneSubject, QStringLiteral("shown whole"), QStringLiteral("cut")),
                                     QString::number(DesktopSubjectLength),
                                     CutNote(r.desktopSubject, QStringLiteral("shown whole"), QStringLiteral("cut"))));
    BalanceBar->setBalance(r.balance);
    const WordBalance &b = r.balance;
    // Whole percentages that add up to 100.
    const std::array<double, 4> shares = RoundedShares(b, 0);
    const auto part = [](const QColor &colour, const QString &name, int count, double share) {
        // The last percent sign has no digit after it, so it stays as a literal: 3 common words at
        // 43 percent read "common 3 (43%)".
        return QStringLiteral("%1 %2 %3 (%4%)").arg(Swatch(colour), name, QString::number(count), Number(share, 0));
    };
    // This label renders HTML, hence the non-breaking spaces between the parts and the escaping of
    // the targets text, in which a "<" would otherwise start a tag.
    BalanceLabel->setText(part(WordBalanceBar::CommonColour(), QStringLiteral("common"), b.common, shares[0]) +
                          QStringLiteral(" &nbsp; ") +
                          part(WordBalanceBar::UncommonColour(), QStringLiteral("uncommon"), b.uncommon, shares[1]) +
                          QStringLiteral(" &nbsp; ") +
                          part(WordBalanceBar::EmotionalColour(), QStringLiteral("emotional"), b.emotional, shares[2]) +
                          QStringLiteral(" &nbsp; ") +
                          part(WordBalanceBar::PowerColour(), QStringLiteral("power"), b.power, shares[3]) +
                          QStringLiteral("<br><span style=\"color:%1\">").arg(Accent(0x60708A)) +
                          ToQString(WordBalanceTargets).toHtmlEscaped() + QStringLiteral("</span>"));
    // Both values go into a single arg call, which fills the places in one pass. With chained
    // calls, a title word such as "%2" in the first value would itself be replaced by the second.
    WordsLabel->setText(
        QStringLiteral("First three: %1\nLast three: %2").arg(ToQString(r.firstWords), ToQString(r.lastWords)));
    // New texts can wrap into more lines without any resize event, so the minimum height is
    // renewed here too.
    keepContentHeight();
}

} // namespace quillora
