#pragma once
// Audience fit: which of a title's measured features predict how often the user's own readers
// click or open it. A binomial logistic regression (L2-regularised, standardised features) of
// count/exposure, or a ridge regression of the rate's logit when only rates are known, checked
// by 5-fold cross-validation with a fixed seed.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// The features, in the order of every feature vector and profile.
inline constexpr std::array<std::string_view, 22> AudienceFeatureNames = {
    "power_score",     "length_score",    "sentiment_score",    "overall_score", "word_count",
    "char_count",      "sentiment_value", "positive",           "negative",      "powerwords_count",
    "type_list",       "type_how_to",     "type_question",      "type_command",  "reading_ease",
    "grade",           "has_number",      "ends_with_question", "common_share",  "uncommon_share",
    "emotional_share", "power_share"};
inline constexpr std::size_t AudienceFeatureCount = AudienceFeatureNames.size();
using AudienceFeatures = std::array<double, AudienceFeatureCount>;

// The features of a title from its analysis values and insights.
AudienceFeatures AudienceFeaturesOf(TextView title, const TitleValues &values, const TitleInsights &insights);

// The same features from the analysis values alone, measuring only what the features take of the
// insights (type, reading level, word balance: no previews, no edge words), with the indexes the
// values were scored with and the caller's scratch: what predicting a title's rate costs.
AudienceFeatures AudienceFeaturesOfTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                                         InsightsScratch &scratch);
// The same with the word table AnalyzeTitleValues filled for the title, so that the title is not
// tagged again.
AudienceFeatures AudienceFeaturesOfTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                                         const TitleWords &words, InsightsScratch &scratch);

// One usable history row: its features, the stock overall score, and what was observed.
struct AudienceRow {
    AudienceFeatures x{};
    double overall = 0;
    double count = 0;        // clicks or opens (binomial data)
    double exposure = 0;     // impressions, recipients… (binomial data); 0 for rate-only data
    double rate = 0;         // count/exposure, or the rate given
    std::int64_t group = -1; // the A/B test the row belongs to; -1 for none
};

enum class AudienceData : std::uint8_t { Binomial, RateOnly };

// What a fit learns and a prediction needs.
struct AudienceModel {
    AudienceData data = AudienceData::Binomial;
    AudienceFeatures mean{};
    AudienceFeatures sd{}; // 0 for a feature that never varied (it takes no part)
    AudienceFeatures coefficient{};
    double intercept = 0;

    // The predicted rate of a title with these features, from 0 to 1.
    double Predict(const AudienceFeatures &x) const;
};

// A model made ready to predict the rates of many titles: it measures of a title only what the
// features taking part (varied in the history, of a coefficient other than 0) need, and reads the
// terms of the counts and flags among them from tables made once. Its rates are the model's, to
// the bit.
class AudiencePredictor {
public:
    explicit AudiencePredictor(const AudienceModel &model);

    // model.Predict(x).
    double Predict(const AudienceFeatures &x) const;
    // Predict(AudienceFeaturesOfTitle(title, values, indexes, words, scratch)).
    double PredictTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                        const TitleWords &words, InsightsScratch &scratch) const;

private:
    // A feature's term, coefficient × (x - mean) / sd as AudienceModel::Predict writes it. A
    // feature taking no part has the term 0 × x / 1, a zero that leaves the sum as it is when x is
    // finite.
    struct Term {
        double coefficient = 0;
        double mean = 0;
        double sd = 1;
        double of(double x) const { return coefficient * (x - mean) / sd; }
    };
    // The counts whose terms are tabled up to these (a larger one is computed).
    static constexpr std::size_t kTabledWords = 64, kTabledChars = 256, kTabledPowerWords = 16;
    // Word balances of fewer words than this: a share's term by word count and count.
    static constexpr std::size_t kShareWords = 32;
    static constexpr std::size_t kPolarities = 3; // another, "POS", "NEG"
    static constexpr std::size_t kTypes = 5;      // HeadlineType's values

    double intercept_ = 0;
    std::array<Term, AudienceFeatureCount> terms_{}; // in feature order
    std::array<bool, AudienceFeatureCount> takesPart_{};
    MeasureNeeds needs_;
    bool measures_ = false; // the type, the reading level or the balance is needed
    std::array<double, kTabledWords> wordCountTerms_{};
    std::array<double, kTabledChars> charCountTerms_{};
    std::array<double, kTabledPowerWords> powerCountTerms_{};
    std::array<std::array<double, kPolarities>, 2> polarityTerms_{}; // positive, negative
    std::array<std::array<double, kTypes>, 4> typeTerms_{};          // list, how-to, question, command
    std::array<double, 2> digitTerms_{}, questionTerms_{};
    // [share][words][count]: common, uncommon, emotional, power.
    std::array<std::array<std::array<double, kShareWords>, kShareWords>, 4> shareTerms_{};
};

// The decimals a predicted rate is shown with, wherever it is shown (the command line's "Predicted
// Rate", the desktop's "Predicted" column).
inline constexpr int PredictedRateDecimals = 6;

struct FeatureEffect {
    std::string_view name;
    bool constant = false;    // never varied in the history: no effect can be told
    double oddsRatio = 1;     // per standard deviation of the feature
    double low = 1, high = 1; // 95 % interval from the folds
};

struct AudienceReport {
    AudienceModel model;
    std::size_t rows = 0;
    std::vector<FeatureEffect> effects; // in feature order
    // Cross-validated Spearman correlation of the observed rate with the stock overall score and
    // with the fitted model's out-of-fold predictions.
    double stockCorrelation = 0;
    double modelCorrelation = 0;
    // Above what chance gives for this many rows (one-sided, 5 %) and at least 0.05.
    bool stockPredicts = false;
    bool modelPredicts = false;
    // With groups: the tests of two rows or more, and the share whose winner each one picks.
    std::size_t tests = 0;
    double stockWinnerShare = 0;
    double modelWinnerShare = 0;
    // Every row's out-of-fold prediction, in row order.
    std::vector<double> predicted;
};

// Fewest usable rows a fit is made from.
inline constexpr std::size_t MinAudienceRows = 50;
inline constexpr std::size_t AudienceFolds = 5;
// The L2 penalty on the standardised coefficients.
inline constexpr double AudiencePenalty = 1.0;
// The seed of the fold assignment.
inline constexpr std::uint64_t AudienceSeed = 20261221;

// The fit of rows (at least MinAudienceRows, all of one kind of data) and its report.
AudienceReport FitAudience(const std::vector<AudienceRow> &rows, AudienceData data);

// Spearman's rank correlation of two series of equal length (ties take their mean rank); 0 when
// either series is constant.
double SpearmanCorrelation(const std::vector<double> &a, const std::vector<double> &b);

} // namespace quillora
