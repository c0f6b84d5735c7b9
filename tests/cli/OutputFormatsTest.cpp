#include "cli/OutputFormats.h"

#include "analysis/LexiconTestFiles.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/TrickyTitles.h"
#include "common/Codecs.h"
#include "titles/RecordValues.h"

#include "support/ExtendedLiteral.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace quillora::cli {
namespace {

// The analysis the values stand for, composed from the record parts they write, as the row of
// a title always was.
TitleAnalysis AnalysisOfParts(TextView title, const TitleValues &v)
{
    Text power, length, sentiment;
    AppendPowerPart(power, v.power);
    AppendLengthPart(length, v.length);
    AppendSentimentPart(sentiment, v.sentiment);
    return ComposeTitleAnalysis(title, v.power.score, power, v.length.score, length, v.sentiment.score, sentiment);
}

// The JSON line as the library writes the whole object.
std::string JsonObjectLine(TextView title, const TitleAnalysis &a)
{
    nlohmann::ordered_json j;
    j["title"] = EncodeUtf8(title);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const Text &cell : a.cells)
        cells.push_back(EncodeUtf8(cell));
    j["cells"] = std::move(cells);
    j["power_score"] = double(a.powerScore);
    j["length_score"] = double(a.lengthScore);
    j["sentiment_score"] = double(a.sentimentScore);
    j["overall_score"] = double(a.overallScore);
    for (const TextView tag : RecordTags)
        j[TextToAscii(tag)] = EncodeUtf8(ParseITags(a.record(), tag));
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void ExpectSameOutput(TextView title, const TitleValues &values)
{
    const TitleAnalysis analysis = AnalysisOfParts(title, values);
    EXPECT_EQ(ComposeTitleAnalysis(title, values).cells, analysis.cells);
    EXPECT_EQ(values.FoundCell(), analysis.cells[2]);
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Txt, OutputFormat::Jsonl, OutputFormat::Qrlx}) {
        std::string fromValues = "head\r\n";
        std::string fromAnalysis = fromValues;
        AppendTitleOutput(fromValues, format, 4, title, values);
        AppendTitleOutput(fromAnalysis, format, 4, title, analysis);
        EXPECT_EQ(fromValues, fromAnalysis) << OutputFormatNames[int(format)];
        if (format == OutputFormat::Jsonl) {
            EXPECT_EQ(fromValues, "head\r\n" + JsonObjectLine(title, analysis));
        }
    }
}

// A scored title's values with the found text, the counts and the sentiment replaced.
TitleValues Varied(TitleValues v, TextView found, std::size_t count, bool stopped)
{
    v.power.found = Text(found);
    v.power.count = count;
    v.length.words = count;
    v.length.chars = count * 7;
    if (stopped)
        v.sentiment = StoppedSentiment();
    v.overall = OverallScore(v.power.score, v.length.score, v.sentiment.score);
    return v;
}

TEST(OutputFormats, ValuesGiveTheBytesOfTheRow)
{
    test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleValues values;
    for (const Text &title : test::TrickyTitles()) {
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values);
        ExpectSameOutput(title, values);
    }
    // Found texts no list can give, where the record's tags read back what the values do not hold.
    const Text founds[] = {u"a<b",
                           u"x>y",
                           u"win</powerwords_found>",
                           u"<powerwords_count>7",
                           u" spaced ,out ",
                           u"\tfree\t",
                           u"win,<b>free</b>",
                           u"</Z>",
                           u"<senti_value>9</senti_value>",
                           u"\"quoted\",caf\u00e9"};
    AnalyzeTitleValues(u"Win a free gift today", indexes, values);
    for (const TextView title : {TextView(u"Win a free gift today"), TextView(u"<b>x</b> free")})
        for (const Text &found : founds)
            for (const bool stopped : {false, true}) {
                SCOPED_TRACE(EncodeUtf8(found));
                ExpectSameOutput(title, Varied(values, found, 300, stopped));
                ExpectSameOutput(title, Varied(values, found, 3, stopped));
            }
}

} // namespace
} // namespace quillora::cli
