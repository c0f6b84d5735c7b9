/*
 * Builds the fixed-size statistics window and fills it from one row of the titles table. The
 * constructor lays out five columns through buildColumn, which gives each label an object name;
 * LoadStats later finds the labels by those names, so the two must agree. Scores arrive as text:
 * the text is shown, while its numeric value drives the ring's sector and colour. SetFittedText
 * shrinks the texts to their labels, and a colour scheme callback repaints fills and ink without
 * reloading the row.
 */
#include "titles/ui/TitleStatsFrm.h"

#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"
#include "titles/TitleStats.h"
#include "titles/TitleTable.h"
#include "titles/ui/GaugeShapes.h"
#include "titles/ui/GridRoutines.h"
#include "titles/ui/MarkupLabel.h"
#include "titles/ui/ScoreRing.h"
#include "titles/ui/SentimentFace.h"
#include "titles/ui/TitlesGrid.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/WidgetStyle.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace quillora {

TTitleStatsForm *TitleStatsForm = nullptr;

namespace {

constexpr int ClientWidth = 699;
constexpr int ClientHeight = 486;
constexpr int TopBandHeight = 49;
constexpr int TopBandMargin = 8;
constexpr int BottomBandHeight = 41;
// 486 - 49 - 41 = 396 pixels are left for the columns.
constexpr int MiddleHeight = ClientHeight - TopBandHeight - BottomBandHeight;
constexpr int ColumnCount = 5;
// Five columns of 140 pixels make 700, one more than the window's width, so no strip stays
// uncovered at the right edge.
constexpr int ColumnWidth = 140;
constexpr int ColumnPadding = 5;
constexpr int HeadingHeight = 18;
constexpr int GaugeSideMargin = 5;
constexpr int LineHeight = 20;
constexpr int LineCount = 3;
constexpr int NotesTopMargin = 15;
constexpr int NotesRightPadding = 4;
constexpr int CloseLeft = 312;
constexpr int CloseWidth = 80;
constexpr int InsightsGap = 8;
constexpr int CloseHeight = 25;
// Font sizes are read as pixels, so that the ring's number fits inside its ring.
constexpr int TitlePixels = 15;
constexpr int HeadingPixels = 16;
constexpr int TextPixels = 14;

// No text is drawn smaller than this to fit its label.
constexpr int SmallestTextPixels = 10;

// True when the label shows all of its text: a line within its width, a wrapped text within its
// height.
bool ShowsAll(const QLabel *label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->width()) <= label->height();
    return label->sizeHint().width() <= label->width();
}

// Sets the text in the largest font up to pixels in which the label shows all of it. A line that
// does not fit even the smallest font (a placeholder cell during a run) ends in "…" and shows the
// whole text as its tooltip.
void SetFittedText(QLabel *label, const QString &text, int pixels)
{
    label->setText(text);
    // A label shortened by an earlier load still carries its tooltip, which would otherwise stay
    // beside the new text.
    label->setToolTip(QString());
    QFont font = label->font();
    // Each call starts again from the largest size, so a label that was shrunk for a long text
    // grows back for a short one.
    for (int size = pixels; size >= SmallestTextPixels; --size) {
        font.setPixelSize(size);
        label->setFont(font);
        if (ShowsAll(label))
            return;
    }
    // After the loop, font holds the smallest size, and the line is cut to the label's width in
    // that font. A wrapped text that is still too tall keeps this size and its full wording,
    // without a tooltip.
    if (!label->wordWrap()) {
        label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, label->contentsRect().width()));
        label->setToolTip(text);
    }
}

// Plain text is set explicitly because a QLabel left to itself would interpret text that looks
// like HTML.
QLabel *MakeText(const char *name, QWidget *parent, int pixels = TextPixels, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(ArialFont(pixels, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TTitleStatsForm::TTitleStatsForm(const TitlesGrid &grid, QWidget *mainWindow)
    : QDialog(mainWindow), grid_(grid), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("TitleStatsForm"));
    setWindowTitle(QStringLiteral("Title Statistics"));
    setModal(false);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);

    TitleLabel = new MarkupLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setFont(ArialFont(TitlePixels));
    TitleLabel->setGeometry(TopBandMargin, 0, ClientWidth - 2 * TopBandMargin, TopBandHeight);

    // The rings and the face are created without a parent; buildColumn hands each one to its
    // column, which then owns it.
    PowerwordsPie = new ScoreRing;
    PowerwordsPie->setObjectName(QStringLiteral("PowerwordsPie"));
    CharacterPie = new ScoreRing;
    CharacterPie->setObjectName(QStringLiteral("CharacterPie"));
    WordCountPie = new ScoreRing;
    WordCountPie->setObjectName(QStringLiteral("WordCountPie"));
    Face = new SentimentFace;
    Face->setObjectName(QStringLiteral("SentimentFace"));
    OverallScorePie = new ScoreRing;
    OverallScorePie->setObjectName(QStringLiteral("OverallScorePie"));
    PowerwordsPie->setCaption(QStringLiteral("Power score"));
    CharacterPie->setCaption(QStringLiteral("Char score"));
    WordCountPie->setCaption(QStringLiteral("Word score"));
    OverallScorePie->setCaption(QStringLiteral("Overall score"));
    // These descriptions repeat the ideal values passed to buildColumn below as fixed lines; a
    // changed ideal has to be changed in both places.
    PowerwordsPie->setAccessibleDescription(QStringLiteral("Ideal score: >40"));
    CharacterPie->setAccessibleDescription(QStringLiteral("Ideal count: 52-55"));
    WordCountPie->setAccessibleDescription(QStringLiteral("Ideal count: 6-7"));
    OverallScorePie->setAccessibleDescription(QStringLiteral("The overall score of the title, 0 to 100"));

    // The label names given here are the ones LoadStats searches for. It uses what it finds
    // without a null test, so renaming a label on one side only would end in a null pointer.
    buildColumn(0, QStringLiteral("Power Words"), PowerwordsPie,
                {QStringLiteral("PowerwordsCountLabel"), QStringLiteral("PowerwordsScoreSmallLabel")},
                QStringLiteral("Ideal score: >40"), "PowerSuggestLabel");
    buildColumn(1, QStringLiteral("Character Count"), CharacterPie,
                {QStringLiteral("CharCountLabel"), QStringLiteral("CharScoreSmallLabel")},
                QStringLiteral("Ideal count: 52-55"), "CharSuggestLabel");
    buildColumn(2, QStringLiteral("Word Count"), WordCountPie,
                {QStringLiteral("WordCountLabel"), QStringLiteral("WordScoreSmallLabel")},
                QStringLiteral("Ideal count: 6-7"), "CountSuggestLabel");
    buildColumn(3, QStringLiteral("Sentiment"), Face,
                {QStringLiteral("SentimentPolarityLabel"), QStringLiteral("SentimentScoreLabel")},
                QStringLiteral("Ideal: Positive"), "SentimentSuggestLabel");
    // No line names and no fixed line mark this as the overall column: its heading is bold and its
    // notes follow directly below the ring.
    buildColumn(4, QStringLiteral("Overall Score"), OverallScorePie, {}, QString(), "OverallScoreSuggestLabel");

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setFont(VerdanaFont());
    // The button is centred in the bottom band: 486 - 41 + (41 - 25) / 2 puts its top at 453.
    CloseBtn->setGeometry(CloseLeft, ClientHeight - BottomBandHeight + (BottomBandHeight - CloseHeight) / 2, CloseWidth,
                          CloseHeight);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press one;
    // both buttons switch this off.
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &TTitleStatsForm::CloseBtnClick);

    // The same row's insights, in their own window.
    InsightsBtn = new QPushButton(QStringLiteral("Insights"), this);
    InsightsBtn->setObjectName(QStringLiteral("InsightsBtn"));
    InsightsBtn->setFont(VerdanaFont());
    // Same height and size as Close, moved 80 + 8 pixels to the left, which puts it at x = 224.
    InsightsBtn->setGeometry(CloseBtn->geometry().translated(-(CloseWidth + InsightsGap), 0));
    InsightsBtn->setAutoDefault(false);
    // rowIndex is read at the click, not when the connection is made, so the signal carries its
    // value at that moment.
    connect(InsightsBtn, &QPushButton::clicked, this, [this] { emit insightsRequested(rowIndex); });

    // The columns' fills and the texts' ink follow the desktop's scheme, also when it changes while
    // the window exists.
    FollowColourScheme(this, [this] {
        // The columns must exist under the names Column1 to Column5 before this callback runs,
        // because it uses what findChild returns without testing it.
        const QPalette scheme = QGuiApplication::palette();
        TitleLabel->setTextColour(gauge::InkOn(scheme));
        for (int i = 0; i < ColumnCount; ++i) {
            auto *column = findChild<QWidget *>(QStringLiteral("Column%1").arg(i + 1), Qt::FindDirectChildrenOnly);
            QPalette fill = column->palette();
            fill.setColor(QPalette::Window, gauge::ColumnFill(scheme, i));
            column->setPalette(fill);
            for (QLabel *label : column->findChildren<QLabel *>()) {
                QPalette ink = label->palette();
                // The ink is chosen against the column's own fill, not the desktop's window
                // colour, which serves only the title above. The fill therefore has to be worked
                // out first.
                ink.setColor(QPalette::WindowText, gauge::InkOn(fill));
                label->setPalette(ink);
            }
        }
    });
}

// Stacks one column from top to bottom: heading, gauge, up to three text lines and a wrapped notes
// label that takes the remaining height. The notes start 3 * 20 + 15 = 75 pixels lower in an
// ordinary column than in the overall one. Positions are relative to the column, which itself
// stands at index * 140, so index 2 begins at x = 280.
QWidget *TTitleStatsForm::buildColumn(int index, const QString &heading, QWidget *gauge, const QStringList &lineNames,
                                      const QString &fixedLine, const char *notesName)
{
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("Column%1").arg(index + 1));
    column->setGeometry(index * ColumnWidth, TopBandHeight, ColumnWidth, MiddleHeight);
    column->setAutoFillBackground(true);

    const bool overall = lineNames.isEmpty() && fixedLine.isEmpty();
    const int inner = ColumnWidth - 2 * ColumnPadding;
    QLabel *title = MakeText("HeadingLabel", column, HeadingPixels, overall);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(ColumnPadding, ColumnPadding, inner, HeadingHeight);
    // Fitting measures the label, so its geometry has to be set before this call; the same holds
    // for the fixed line below.
    SetFittedText(title, heading, HeadingPixels);

    gauge->setParent(column);
    const int gaugeTop = ColumnPadding + HeadingHeight;
    gauge->move(ColumnPadding + GaugeSideMargin, gaugeTop);
    int y = gaugeTop + gauge::BoxSize;

    if (!overall) {
        QStringList names = lineNames;
        for (int i = 0; i < LineCount; ++i) {
            // The last of the three lines is the fixed one. Its name, IdealLabel, recurs in each
            // ordinary column, so it cannot be looked up uniquely from the window; its text is set
            // here once and LoadStats leaves it alone.
            const bool fixed = i == LineCount - 1;
            const QByteArray name = fixed ? QByteArray("IdealLabel") : names.value(i).toLatin1();
            QLabel *line = MakeText(name.constData(), column);
            line->setGeometry(ColumnPadding, y, inner, LineHeight);
            if (fixed)
                SetFittedText(line, fixedLine, TextPixels);
            y += LineHeight;
        }
        y += NotesTopMargin;
    }
    QLabel *notes = MakeText(notesName, column);
    notes->setWordWrap(true);
    notes->setContentsMargins(0, 0, NotesRightPadding, 0);
    // The height left down to the bottom padding, which is what SetFittedText fits the wrapped
    // suggestion into.
    notes->setGeometry(ColumnPadding, y, inner, MiddleHeight - ColumnPadding - y);
    return column;
}

void TTitleStatsForm::showEvent(QShowEvent *event)
{
    // Runs at each show event, so a window that was moved and then closed is centred again when it
    // is reopened.
    CenterOnWindow(*this, mainWindow_);
    QDialog::showEvent(event);
}

void TTitleStatsForm::CloseBtnClick()
{
    // Hiding keeps the window and its contents, so it can be shown again without being rebuilt.
    hide();
}

void TTitleStatsForm::SetSentiment(const QString &code)
{
    // The present state is handed over as the fallback, which is how an unknown code leaves the
    // face unchanged.
    Face->setState(FaceFor(ToText(code), Face->state()));
}

void TTitleStatsForm::LoadStats()
{
    // RowCount includes the heading as row 0, so with three data rows shown it is 4 and the valid
    // values are 1 to 3.
    if (rowIndex <= 0 || rowIndex >= grid_.RowCount())
        return;
    const auto setText = [this](const char *name, const QString &text) {
        SetFittedText(findChild<QLabel *>(QString::fromLatin1(name)), text, TextPixels);
    };
    // Columns are found by their heading text, so the literals used below must match the table's
    // headings.
    const auto cell = [this](const char *heading) {
        return grid_.Cells(GetColIndexFNC(grid_, QString::fromLatin1(heading)), rowIndex);
    };
    // The whole record is read once from its column; the counts, suggestions and sub-scores below
    // are tags parsed out of this text.
    const Text record = ToText(grid_.Cells(RecordColumn, rowIndex));
    const auto tag = [&record](TextView name) { return ToQString(ParseITags(record, name)); };
    // The ring's centre shows the text it is given, while value alone sets the sector and colour
    // the band; a text that is no number can thus stand in the ring unchanged.
    const auto setRing = [](ScoreRing *ring, const QString &number, StatsColour colour, Extended value) {
        ring->setNumber(number);
        ring->setSector(RingSweepDegrees(value), gauge::ColourOf(colour));
        ring->setBandName(gauge::BandName(colour));
    };

    const QString charScore = tag(tags::char_score);
    const Extended charValue = StatsNumber(ToText(charScore));
    setText("CharScoreSmallLabel", QStringLiteral("Char score: ") + charScore);
    setRing(CharacterPie, charScore, SubScoreRingColour(charValue, CharRingLimits), charValue);
    setText("CharCountLabel", QStringLiteral("Char count: ") + tag(tags::char_count));
    setText("CharSuggestLabel", tag(tags::charcount_suggest));

    const QString wordScore = tag(tags::word_score);
    const Extended wordValue = StatsNumber(ToText(wordScore));
    setText("WordScoreSmallLabel", QStringLiteral("Word score: ") + wordScore);
    setRing(WordCountPie, wordScore, SubScoreRingColour(wordValue, WordRingLimits), wordValue);
    setText("WordCountLabel", QStringLiteral("Word count: ") + tag(tags::word_count));
    setText("CountSuggestLabel", tag(tags::wordcount_suggest));

    // Unlike the character and word scores, which are tags of the record, this score is read from
    // its own table column.
    const QString powerScore = cell("Power Score");
    const Extended powerValue = StatsNumber(ToText(powerScore));
    setText("PowerwordsScoreSmallLabel", QStringLiteral("Power score: ") + powerScore);
    setRing(PowerwordsPie, powerScore, SubScoreRingColour(powerValue, PowerRingLimits), powerValue);
    setText("PowerwordsCountLabel", QStringLiteral("Word count: ") + tag(tags::powerwords_count));
    setText("PowerSuggestLabel", tag(tags::power_suggest));

    // Two tags are involved: senti_polarity holds the code that picks the face,
    // senti_polarity_more the wording shown under it.
    SetSentiment(tag(tags::senti_polarity));
    setText("SentimentPolarityLabel", tag(tags::senti_polarity_more));
    setText("SentimentScoreLabel", QStringLiteral("Sentiment score: ") + cell("Senti Score"));
    Face->setAccessibleDescription(tag(tags::senti_polarity_more) + QStringLiteral(", sentiment score ") +
                                   cell("Senti Score"));
    setText("SentimentSuggestLabel", tag(tags::senti_suggest));

    // A score cell that is no number ("-" after an edit) is shown as it stands.
    const QString overallText = cell("Overall Score");
    const Extended overall = StatsNumber(ToText(overallText));
    const OverallBand band = OverallScoreBand(overall);
    // StatsNumber delivers a value whatever the text is, so a separate parse decides whether the
    // formatted number or the cell's own text goes into the ring.
    const bool numeric = ParseFixedNumber(ToText(TrimText(overallText))).has_value();
    setRing(OverallScorePie, numeric ? ToQString(FormatScore0(overall)) : overallText, band.colour, overall);
    setText("OverallScoreSuggestLabel", QString::fromUtf8(band.verdict.data(), qsizetype(band.verdict.size())));

    // The title goes in with its mark-up, since MarkupLabel draws the bold power words from it.
    TitleLabel->setMarkup(cell("Title"));
}

TTitleStatsForm::~TTitleStatsForm()
{
    // The pointer is cleared only if it still refers to this window, so destroying one window
    // never unsets another.
    if (TitleStatsForm == this)
        TitleStatsForm = nullptr;
}

} // namespace quillora
