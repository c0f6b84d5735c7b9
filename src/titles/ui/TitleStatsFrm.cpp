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
#include "ui/TextConvert.h"
#include "ui/WidgetStyle.h"
#include "ui/WindowPlacement.h"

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
constexpr int MiddleHeight = ClientHeight - TopBandHeight - BottomBandHeight;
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

const QColor LightColumn(0xEF, 0xEF, 0xEF);
const QColor DarkColumn(0xE6, 0xE6, 0xE6);

QLabel *MakeText(const char *name, QWidget *parent, int pixels = TextPixels, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(ArialFont(pixels, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, gauge::Ink);
    label->setPalette(palette);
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
    TitleLabel->setTextColour(gauge::Ink);
    TitleLabel->setGeometry(TopBandMargin, 0, ClientWidth - 2 * TopBandMargin, TopBandHeight);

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
    buildColumn(4, QStringLiteral("Overall Score"), OverallScorePie, {}, QString(), "OverallScoreSuggestLabel");

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setFont(VerdanaFont());
    CloseBtn->setGeometry(CloseLeft, ClientHeight - BottomBandHeight + (BottomBandHeight - CloseHeight) / 2, CloseWidth,
                          CloseHeight);
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &TTitleStatsForm::CloseBtnClick);

    // The same row's insights, in their own window.
    InsightsBtn = new QPushButton(QStringLiteral("Insights"), this);
    InsightsBtn->setObjectName(QStringLiteral("InsightsBtn"));
    InsightsBtn->setFont(VerdanaFont());
    InsightsBtn->setGeometry(CloseBtn->geometry().translated(-(CloseWidth + InsightsGap), 0));
    InsightsBtn->setAutoDefault(false);
    connect(InsightsBtn, &QPushButton::clicked, this, [this] { emit insightsRequested(rowIndex); });
}

QWidget *TTitleStatsForm::buildColumn(int index, const QString &heading, QWidget *gauge, const QStringList &lineNames,
                                      const QString &fixedLine, const char *notesName)
{
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("Column%1").arg(index + 1));
    column->setGeometry(index * ColumnWidth, TopBandHeight, ColumnWidth, MiddleHeight);
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, index % 2 == 0 ? LightColumn : DarkColumn);
    column->setPalette(palette);

    const bool overall = lineNames.isEmpty() && fixedLine.isEmpty();
    const int inner = ColumnWidth - 2 * ColumnPadding;
    QLabel *title = MakeText("HeadingLabel", column, HeadingPixels, overall);
    title->setText(heading);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(ColumnPadding, ColumnPadding, inner, HeadingHeight);

    gauge->setParent(column);
    const int gaugeTop = ColumnPadding + HeadingHeight;
    gauge->move(ColumnPadding + GaugeSideMargin, gaugeTop);
    int y = gaugeTop + gauge::BoxSize;

    if (!overall) {
        QStringList names = lineNames;
        for (int i = 0; i < LineCount; ++i) {
            const bool fixed = i == LineCount - 1;
            const QByteArray name = fixed ? QByteArray("IdealLabel") : names.value(i).toLatin1();
            QLabel *line = MakeText(name.constData(), column);
            if (fixed)
                line->setText(fixedLine);
            line->setGeometry(ColumnPadding, y, inner, LineHeight);
            y += LineHeight;
        }
        y += NotesTopMargin;
    }
    QLabel *notes = MakeText(notesName, column);
    notes->setWordWrap(true);
    notes->setContentsMargins(0, 0, NotesRightPadding, 0);
    notes->setGeometry(ColumnPadding, y, inner, MiddleHeight - ColumnPadding - y);
    return column;
}

void TTitleStatsForm::showEvent(QShowEvent *event)
{
    CenterOnWindow(*this, mainWindow_);
    QDialog::showEvent(event);
}

void TTitleStatsForm::CloseBtnClick()
{
    hide();
}

void TTitleStatsForm::SetSentiment(const QString &code)
{
    Face->setState(FaceFor(ToText(code), Face->state()));
}

void TTitleStatsForm::LoadStats()
{
    if (rowIndex <= 0 || rowIndex >= grid_.RowCount())
        return;
    const auto label = [this](const char *name) { return findChild<QLabel *>(QString::fromLatin1(name)); };
    const auto cell = [this](const char *heading) {
        return grid_.Cells(GetColIndexFNC(grid_, QString::fromLatin1(heading)), rowIndex);
    };
    const Text record = ToText(grid_.Cells(RecordColumn, rowIndex));
    const auto tag = [&record](TextView name) { return ToQString(ParseITags(record, name)); };
    const auto setRing = [](ScoreRing *ring, const QString &number, StatsColour colour, Extended value) {
        ring->setNumber(number);
        ring->setSector(RingSweepDegrees(value), gauge::ColourOf(colour));
    };

    const QString charScore = tag(tags::char_score);
    const Extended charValue = StatsNumber(ToText(charScore));
    label("CharScoreSmallLabel")->setText(QStringLiteral("Char score: ") + charScore);
    setRing(CharacterPie, charScore, SubScoreRingColour(charValue, CharRingLimits), charValue);
    label("CharCountLabel")->setText(QStringLiteral("Char count: ") + tag(tags::char_count));
    label("CharSuggestLabel")->setText(tag(tags::charcount_suggest));

    const QString wordScore = tag(tags::word_score);
    const Extended wordValue = StatsNumber(ToText(wordScore));
    label("WordScoreSmallLabel")->setText(QStringLiteral("Word score: ") + wordScore);
    setRing(WordCountPie, wordScore, SubScoreRingColour(wordValue, WordRingLimits), wordValue);
    label("WordCountLabel")->setText(QStringLiteral("Word count: ") + tag(tags::word_count));
    label("CountSuggestLabel")->setText(tag(tags::wordcount_suggest));

    const QString powerScore = cell("Power Score");
    const Extended powerValue = StatsNumber(ToText(powerScore));
    label("PowerwordsScoreSmallLabel")->setText(QStringLiteral("Power score: ") + powerScore);
    setRing(PowerwordsPie, powerScore, SubScoreRingColour(powerValue, PowerRingLimits), powerValue);
    label("PowerwordsCountLabel")->setText(QStringLiteral("Word count: ") + tag(tags::powerwords_count));
    label("PowerSuggestLabel")->setText(tag(tags::power_suggest));

    SetSentiment(tag(tags::senti_polarity));
    label("SentimentPolarityLabel")->setText(tag(tags::senti_polarity_more));
    label("SentimentScoreLabel")->setText(QStringLiteral("Sentiment score: ") + cell("Senti Score"));
    label("SentimentSuggestLabel")->setText(tag(tags::senti_suggest));

    // A score cell that is no number ("-" after an edit) is shown as it stands.
    const QString overallText = cell("Overall Score");
    const Extended overall = StatsNumber(ToText(overallText));
    const OverallBand band = OverallScoreBand(overall);
    const bool numeric = ParseFixedNumber(ToText(TrimText(overallText))).has_value();
    setRing(OverallScorePie, numeric ? ToQString(FormatScore0(overall)) : overallText, band.colour, overall);
    label("OverallScoreSuggestLabel")->setText(QString::fromUtf8(band.verdict.data(), qsizetype(band.verdict.size())));

    TitleLabel->setMarkup(cell("Title"));
}

TTitleStatsForm::~TTitleStatsForm()
{
    if (TitleStatsForm == this)
        TitleStatsForm = nullptr;
}

} // namespace quillora
