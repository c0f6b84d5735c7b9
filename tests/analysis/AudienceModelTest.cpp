/*
 * Checks the audience model from fitting to prediction. The fitting tests draw histories whose
 * true rates are known, so the report's signs, ranking and correlations can be held against what
 * was planted. The profile test sends a fitted model through JSON and back. The remaining tests
 * compare the shorter ways of getting features and rates with those worked out from reference
 * insights, and ask for the same bits, not merely close values.
 */
#include "analysis/AudienceModel.h"

#include "analysis/AudienceProfile.h"
#include "analysis/AwkwardTitles.h"
#include "analysis/TitleWords.h"
#include "common/QuilloraError.h"

#include "reference/TitleInsightsReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace quillora {
namespace {

// Features drawn at random and rates from a planted model on three of them (standardised units).
struct Planted {
    std::vector<AudienceRow> rows;
    std::vector<double> truth; // each row's planted rate
};

// Places of the three planted features in a row's x. They depend on the feature order, so a change
// there has to be carried over to these numbers and to the bare indexes used below.
constexpr std::size_t PowerScore = 0, WordCount = 4, EndsWithQuestion = 17;

// Draws n rows. With noise the log-odds are -2 for each row, a rate of about 0.119 that no feature
// can explain. perTest above 0 puts that many consecutive rows into one test.
Planted PlantedHistory(std::size_t n, bool noise, AudienceData data = AudienceData::Binomial, std::size_t perTest = 0)
{
    // The fixed seed gives the same history on each run with a given standard library, so the
    // tolerances below do not fail by chance now and then.
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal;
    Planted p;
    for (std::size_t i = 0; i < n; ++i) {
        AudienceRow r;
        for (double &x : r.x)
            x = normal(random);
        r.x[7] = r.x[7] > 0; // an indicator among them
        // On the odds scale one unit more of the three features multiplies the odds by about 1.65,
        // 0.74 and 1.16, the exponentials of 0.5, -0.3 and 0.15.
        const double eta =
            noise ? -2 : -2 + 0.5 * r.x[PowerScore] - 0.3 * r.x[WordCount] + 0.15 * r.x[EndsWithQuestion];
        const double rate = 1 / (1 + std::exp(-eta));
        // Feature 3 has no planted effect, so the overall score says nothing about the rate.
        r.overall = r.x[3];
        if (data == AudienceData::Binomial) {
            r.exposure = 400;
            // With 400 views at a rate of 0.119 the count is about 48, give or take 6.5, so the
            // observed rate scatters around the planted one.
            r.count = double(std::binomial_distribution<int>(400, rate)(random));
            r.rate = r.count / r.exposure;
        } else {
            // Only a rate is known here; count and exposure are left alone. The added noise could
            // push a small rate below 0, hence the clamp.
            r.rate = std::clamp(rate + 0.02 * normal(random), 0.0, 1.0);
        }
        // Integer division: with perTest 3, rows 0 to 2 form test 0 and rows 3 to 5 form test 1.
        if (perTest > 0)
            r.group = std::int64_t(i / perTest);
        p.rows.push_back(r);
        p.truth.push_back(rate);
    }
    return p;
}

TEST(AudienceModel, PlantedEffectsComeBackWithTheirSignsAndRanking)
{
    // Both kinds of data are planted with the same effects, so one set of expectations serves for
    // both.
    for (const AudienceData data : {AudienceData::Binomial, AudienceData::RateOnly}) {
        SCOPED_TRACE(data == AudienceData::Binomial ? "binomial" : "rate only");
        const Planted p = PlantedHistory(20000, false, data);
        const AudienceReport r = FitAudience(p.rows, data);
        ASSERT_EQ(r.effects.size(), AudienceFeatureCount);
        const FeatureEffect &power = r.effects[PowerScore], &words = r.effects[WordCount],
                            &question = r.effects[EndsWithQuestion];
        // An odds ratio of 1 means no effect. A low end above 1, or a high end below 1, puts the
        // whole interval on the planted side.
        EXPECT_GT(power.low, 1);
        EXPECT_LT(words.high, 1);
        EXPECT_GT(question.low, 1);
        // Logarithms make a raising and a lowering effect comparable in size: 0.5 against 0.3
        // here, then 0.3 against 0.15.
        EXPECT_GT(std::log(power.oddsRatio), -std::log(words.oddsRatio));
        EXPECT_GT(-std::log(words.oddsRatio), std::log(question.oddsRatio));
        for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
            if (j != PowerScore && j != WordCount && j != EndsWithQuestion) {
                // The limit is well under the smallest planted effect, 0.15, so an idle feature
                // cannot pass for a planted one.
                EXPECT_LT(std::abs(std::log(r.effects[j].oddsRatio)), 0.06) << r.effects[j].name;
            }
        }
        // The cross-validated correlation is as good as the planted model's.
        std::vector<double> observed;
        for (const AudienceRow &row : p.rows)
            observed.push_back(row.rate);
        // Even the planted rates do not correlate perfectly with the observed ones, because of the
        // sampling noise. Their correlation is therefore the mark to reach, not 1.
        EXPECT_NEAR(r.modelCorrelation, SpearmanCorrelation(observed, p.truth), 0.03);
        EXPECT_TRUE(r.modelPredicts);
        EXPECT_EQ(r.predicted.size(), p.rows.size());
    }
}

TEST(AudienceModel, NoiseIsReportedAsNotPredicting)
{
    const AudienceReport r = FitAudience(PlantedHistory(5000, true).rows, AudienceData::Binomial);
    EXPECT_FALSE(r.modelPredicts);
    EXPECT_FALSE(r.stockPredicts);
    EXPECT_LT(std::abs(r.modelCorrelation), 0.05);
}

TEST(AudienceModel, TestsAreKeptInOneFoldAndTheirWinnersCounted)
{
    const Planted p = PlantedHistory(6000, false, AudienceData::Binomial, 3);
    const AudienceReport r = FitAudience(p.rows, AudienceData::Binomial);
    // 6000 rows in tests of three make 2000 tests.
    EXPECT_EQ(r.tests, 2000u);
    // Three rows a test: a pick at random wins a third of them; the fitted model does better.
    EXPECT_GT(r.modelWinnerShare, 0.45);
    // The overall score is independent of the rate, so it picks winners no better than chance.
    EXPECT_NEAR(r.stockWinnerShare, 1.0 / 3, 0.05);
}

TEST(AudienceModel, AFeatureThatNeverVariesTakesNoPart)
{
    // A column with the same value throughout has a spread of zero, which cannot be used to
    // standardise it. The fit has to mark it constant and leave its coefficient at 0.
    Planted p = PlantedHistory(2000, false);
    for (AudienceRow &row : p.rows)
        row.x[11] = 1;
    const AudienceReport r = FitAudience(p.rows, AudienceData::Binomial);
    EXPECT_TRUE(r.effects[11].constant);
    EXPECT_EQ(r.model.coefficient[11], 0);
    AudienceFeatures x = p.rows[0].x;
    const double before = r.model.Predict(x);
    // Even an extreme value must not move the prediction once the feature is out of the model.
    x[11] = 1e9;
    EXPECT_EQ(r.model.Predict(x), before);
}

TEST(AudienceModel, SpearmanTakesMeanRanksOfTies)
{
    EXPECT_DOUBLE_EQ(SpearmanCorrelation({1, 2, 3, 4}, {10, 20, 30, 40}), 1);
    EXPECT_DOUBLE_EQ(SpearmanCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1);
    // With all values tied the ranks have no spread and the usual quotient would be 0 / 0; the
    // function gives 0 instead.
    EXPECT_DOUBLE_EQ(SpearmanCorrelation({1, 1, 1}, {1, 2, 3}), 0);
    // The tied pair shares rank 2.5, so the ranks are 1, 2.5, 2.5, 4 against 1, 2, 3, 4. That
    // gives 4.5 / sqrt(4.5 * 5) = 0.94868.
    EXPECT_NEAR(SpearmanCorrelation({1, 2, 2, 3}, {1, 2, 3, 4}), 0.9486832980505138, 1e-12);
}

TEST(AudienceProfile, ReadsBackWhatItWroteAndRefusesOtherFiles)
{
    const AudienceReport r = FitAudience(PlantedHistory(500, false).rows, AudienceData::Binomial);
    const std::string json = AudienceProfileJson(r, "9.9.9.9");
    const AudienceModel m = ReadAudienceProfile(json, "p.json");
    const AudienceFeatures x = PlantedHistory(1, false).rows[0].x;
    // Exact equality: the numbers must survive being written as text and read back without any
    // rounding.
    EXPECT_EQ(m.Predict(x), r.model.Predict(x));

    // Replaces the first match only. The text sought must occur in the JSON exactly as written,
    // without spaces around the colon, or replace throws std::out_of_range.
    const auto replaced = [&json](const std::string &from, const std::string &to) {
        std::string s = json;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char *name;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"not JSON", "{", "\"p.json\" is not an audience profile (made by \"quillora-cli fit\")."},
        {"another format", replaced("quillora-audience-profile", "other"), "\"p.json\" is not an audience profile"},
        {"another version", replaced("\"version\":1", "\"version\":2"), "in a format this version cannot read"},
        {"edited", replaced("\"data\":\"binomial\"", "\"data\":\"rate\""), "was changed after it was written"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadAudienceProfile(c.bytes, "p.json");
            // Reached only when no exception was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const QuilloraError &e) {
            // The expected message may be just a part of the full one.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AudienceModel, FeaturesOfTheValuesAloneAreThoseOfTheWholeInsights)
{
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    InsightsScratch scratch;
    // The values, words and scratch space are reused from title to title, so anything left over
    // from the one before would show up as a difference.
    TitleValues values;
    TitleWords words;
    for (const Text &title : test::AwkwardTitles()) {
        AnalyzeTitleValues(title, indexes, values, words);
        const TitleInsights whole = reference::TitleInsightsOf(title, values.FoundCell(), files.sentiment);
        // The plain way, from the complete insights, sets the standard for both shorter overloads.
        // Comparing with memcmp tells 0 from -0 and lets equal NaN bits pass, which == would not.
        const AudienceFeatures expected = AudienceFeaturesOf(title, values, whole);
        // Tagged again, and read from the analysis's word table.
        for (const AudienceFeatures &features : {AudienceFeaturesOfTitle(title, values, indexes, scratch),
                                                 AudienceFeaturesOfTitle(title, values, indexes, words, scratch)})
            for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
                EXPECT_EQ(std::memcmp(&features[j], &expected[j], sizeof(double)), 0)
                    << AudienceFeatureNames[j] << " of " << EncodeUtf8(title) << ": " << features[j] << " instead of "
                    << expected[j];
    }
}

TEST(AudienceModel, PredictorMeasuresOnlyWhatTakesPartAndGivesTheModelsRates)
{
    // Models taking every feature, a few, one type (each needs the rules before it), one measure,
    // or none; features of coefficient 0 among them.
    AudienceModel all;
    all.intercept = -1.25;
    // Each feature gets its own mean, spread and nonzero coefficient, with alternating signs, so
    // mixing up two features changes the rate.
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        all.mean[j] = 0.3 * double(j);
        all.sd[j] = 0.5 + 0.1 * double(j);
        all.coefficient[j] = (j % 2 ? -0.2 : 0.15) * double(j + 1) / 10;
    }
    // Takes a feature out in one of two ways, so that both are tested: a coefficient of 0 where
    // the index is divisible by 3, a spread of 0 elsewhere. For the list case, feature 9 goes by
    // its coefficient and feature 11 by its spread.
    const auto only = [&all](std::initializer_list<std::size_t> features) {
        AudienceModel m = all;
        for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
            if (std::find(features.begin(), features.end(), j) == features.end())
                (j % 3 ? m.sd[j] : m.coefficient[j]) = 0;
        return m;
    };
    struct Case {
        const char *name;
        AudienceModel model;
    };
    const Case cases[] = {{"every feature", all},
                          {"values alone", only({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
                          {"list", only({10})},
                          {"how-to", only({11})},
                          {"question", only({12})},
                          {"command", only({13})},
                          {"reading ease", only({14})},
                          {"grade and digits", only({15, 16})},
                          {"question mark", only({17})},
                          {"common", only({18})},
                          {"uncommon and emotional", only({19, 20})},
                          {"power", only({21})},
                          {"none", only({})}};
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    InsightsScratch scratch;
    TitleValues values;
    TitleWords words;
    std::vector<Text> titles = test::AwkwardTitles();
    // Appends the titles again in reverse, so a, b, c becomes a, b, c, c, b, a. Most titles then
    // follow a different neighbour the second time, which brings out state carried over in the
    // reused objects.
    for (std::size_t i = titles.size(); i-- > 0;)
        titles.push_back(titles[i]);
    for (const Case &c : cases) {
        // Built once per model and then used for the whole list of titles, so a prediction must
        // not change what the next one sees.
        const AudiencePredictor predictor(c.model);
        for (const Text &title : titles) {
            AnalyzeTitleValues(title, indexes, values, words);
            const TitleInsights whole = reference::TitleInsightsOf(title, values.FoundCell(), files.sentiment);
            const double expected = c.model.Predict(AudienceFeaturesOf(title, values, whole));
            // Both entry points are held to the model: one works from the title and its word
            // table, the other from finished features.
            for (const double rate : {predictor.PredictTitle(title, values, indexes, words, scratch),
                                      predictor.Predict(AudienceFeaturesOf(title, values, whole))})
                EXPECT_EQ(std::memcmp(&rate, &expected, sizeof(double)), 0)
                    << c.name << ", " << EncodeUtf8(title) << ": " << rate << " instead of " << expected;
        }
    }
}

TEST(AudienceModel, PredictorGivesTheModelsRatesForValuesPastItsTables)
{
    // The counts on either side of where the predictor stops reading terms from tables, and a
    // polarity of a stopped scoring.
    AudienceModel model;
    model.intercept = 0.4;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        model.mean[j] = 1.5 + 0.25 * double(j);
        model.sd[j] = 0.75 + 0.05 * double(j);
        model.coefficient[j] = (j % 2 ? 0.3 : -0.2) / double(j + 1);
    }
    struct Case {
        const char *name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*edit)(TitleValues &);
    };
    const Case cases[] = {
        {"63 words", [](TitleValues &v) { v.length.words = 63; }},
        {"64 words", [](TitleValues &v) { v.length.words = 64; }},
        {"65 words", [](TitleValues &v) { v.length.words = 65; }},
        {"255 characters", [](TitleValues &v) { v.length.chars = 255; }},
        {"256 characters", [](TitleValues &v) { v.length.chars = 256; }},
        {"100,000 characters", [](TitleValues &v) { v.length.chars = 100000; }},
        {"15 power words", [](TitleValues &v) { v.power.count = 15; }},
        {"16 power words", [](TitleValues &v) { v.power.count = 16; }},
        {"huge power count", [](TitleValues &v) { v.power.count = ~0ull; }},
        {"no polarity", [](TitleValues &v) { v.sentiment.polarity = u""; }},
        {"another polarity", [](TitleValues &v) { v.sentiment.polarity = u"NEX"; }},
        {"a sentiment value past the doubles", [](TitleValues &v) { v.sentiment.value = Extended(1e308) * 1000; }},
    };
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    // The same with the sentiment value taking no part.
    AudienceModel withoutValue = model;
    // A spread of 0 takes the feature out, so here even the value past the doubles must have no
    // effect on the rate.
    withoutValue.sd[6] = 0;
    InsightsScratch scratch;
    TitleValues values;
    TitleWords words;
    for (const AudienceModel &m : {model, withoutValue}) {
        const AudiencePredictor predictor(m);
        for (const Case &c : cases)
            for (const Text &title : test::AwkwardTitles()) {
                AnalyzeTitleValues(title, indexes, values, words);
                const TitleInsights whole = reference::TitleInsightsOf(title, values.FoundCell(), files.sentiment);
                // The edit comes after the analysis and the reference insights, which still
                // describe the real title. The model and the predictor then both see the same
                // altered values.
                c.edit(values);
                const double expected = m.Predict(AudienceFeaturesOf(title, values, whole));
                const double rate = predictor.PredictTitle(title, values, indexes, words, scratch);
                EXPECT_EQ(std::memcmp(&rate, &expected, sizeof(double)), 0)
                    << c.name << ", " << EncodeUtf8(title) << ": " << rate << " instead of " << expected;
            }
    }
}

TEST(AudienceModel, PredictorFindsADigitAnywhereInTheTitle)
{
    // Only has_number takes part: titles of every length up to a few blocks of eight codes, with a
    // digit, or a code beside the digits, at each place; spaces around them are trimmed.
    AudienceModel model;
    // Standardised, a title with a digit comes to (1 - 0.25) / 0.5 = 1.5 and one without to -0.5,
    // so a missed or imagined digit changes the rate plainly.
    model.mean[16] = 0.25;
    model.sd[16] = 0.5;
    model.coefficient[16] = 1.5;
    const AudiencePredictor predictor(model);
    const ScorerIndexes indexes = TakeScorerIndexes(test::AwkwardScorerFiles());
    InsightsScratch scratch;
    TitleValues values;
    TitleWords words;
    // The slash and the colon stand directly before 0 and after 9. The next two are zeros of other
    // scripts and widths, and the last shares its low bits with 0, so a comparison that loses the
    // top bit would take it for a digit.
    for (const char16_t mark : {u'0', u'7', u'9', u'/', u':', u'\uff10', u'\u0660', char16_t(u'0' + 0x8000)})
        for (std::size_t length = 1; length <= 33; ++length)
            for (std::size_t at = 0; at < length; ++at) {
                Text title(length, u'a');
                title[at] = mark;
                // Two spaces in front shift the title from the start of its buffer, so blocks
                // counted from the untrimmed text would be out of step.
                title = u"  " + title + u" ";
                AnalyzeTitleValues(title, indexes, values, words);
                // Empty insights will do, because the one feature that takes part does not come
                // from them.
                const double expected = model.Predict(AudienceFeaturesOf(title, values, TitleInsights()));
                const double rate = predictor.PredictTitle(title, values, indexes, words, scratch);
                EXPECT_EQ(std::memcmp(&rate, &expected, sizeof(double)), 0)
                    << "code " << unsigned(mark) << " at " << at << " of " << length;
            }
}

} // namespace
} // namespace quillora
