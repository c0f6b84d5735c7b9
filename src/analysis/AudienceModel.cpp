#include "analysis/AudienceModel.h"

#include "common/ParallelIndexes.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {
namespace {

constexpr std::size_t Columns = AudienceFeatureCount + 1; // the intercept first
constexpr std::size_t BlockRows = 4096;
constexpr int MaxNewtonSteps = 60;
constexpr double StepTolerance = 1e-9;
// Rates of 0 and 1 have no logit: rate-only data is held within [RateClip, 1 - RateClip].
constexpr double RateClip = 1e-3;
// Student's t at 97.5 % with AudienceFolds - 1 = 4 degrees of freedom.
constexpr double FoldT = 2.776445105;

double Sigmoid(double eta)
{
    if (eta >= 0)
        return 1 / (1 + std::exp(-eta));
    const double e = std::exp(eta);
    return e / (1 + e);
}

double Logit(double rate)
{
    const double r = std::clamp(rate, RateClip, 1 - RateClip);
    return std::log(r / (1 - r));
}

using Vector = Eigen::Matrix<double, Columns, 1>;
using Matrix = Eigen::Matrix<double, Columns, Columns>;

// The standardised row (the intercept's 1 first) into x.
void Standardised(const AudienceRow &row, const AudienceModel &m, double *x)
{
    x[0] = 1;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        x[j + 1] = m.sd[j] > 0 ? (row.x[j] - m.mean[j]) / m.sd[j] : 0;
}

void Scale(const std::vector<AudienceRow> &rows, const std::vector<std::uint32_t> &use, AudienceModel &m)
{
    // Row by row, every feature's sum in row order: one pass over the rows for each sum.
    AudienceFeatures sum{};
    for (std::uint32_t i : use)
        for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
            sum[j] += rows[i].x[j];
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        m.mean[j] = sum[j] / double(use.size());
    AudienceFeatures squares{};
    for (std::uint32_t i : use)
        for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
            squares[j] += (rows[i].x[j] - m.mean[j]) * (rows[i].x[j] - m.mean[j]);
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        const double sd = std::sqrt(squares[j] / double(use.size()));
        m.sd[j] = sd > 1e-12 * std::max(1.0, std::abs(m.mean[j])) ? sd : 0;
    }
}

// The penalised Newton system of one step, summed over the rows in use: the Hessian's lower
// triangle and the gradient.
struct StepSums {
    Matrix h = Matrix::Zero();
    Vector g = Vector::Zero();
};

// A worker's rows of one block: standardised, then scaled by the square root of their weights.
struct BlockScratch {
    Eigen::Matrix<double, Eigen::Dynamic, Columns, Eigen::RowMajor> x{BlockRows, Columns};
    Eigen::VectorXd target{BlockRows};
};

void SumBlock(const std::vector<AudienceRow> &rows, const std::uint32_t *use, std::size_t n, const AudienceModel &m,
              AudienceData data, const Vector &beta, BlockScratch &s, StepSums &out)
{
    for (std::size_t k = 0; k < n; ++k) {
        const AudienceRow &row = rows[use[k]];
        double *x = s.x.row(Eigen::Index(k)).data();
        Standardised(row, m, x);
        const double eta = s.x.row(Eigen::Index(k)).dot(beta.transpose());
        double weight = 1;
        if (data == AudienceData::Binomial) {
            const double p = Sigmoid(eta);
            weight = row.exposure * p * (1 - p);
            s.target[Eigen::Index(k)] = row.count - row.exposure * p;
        } else {
            s.target[Eigen::Index(k)] = Logit(row.rate) - eta;
        }
        out.g.noalias() += s.x.row(Eigen::Index(k)).transpose() * s.target[Eigen::Index(k)];
        if (weight != 1)
            s.x.row(Eigen::Index(k)) *= std::sqrt(weight);
    }
    // X'WX as the rank update of the weighted rows: only the lower triangle, which the solve reads.
    out.h.selfadjointView<Eigen::Lower>().rankUpdate(s.x.topRows(Eigen::Index(n)).transpose());
}

// The model fitted to the rows in use: Newton steps on the penalised binomial log-likelihood, or
// one solve of the penalised least squares of the rate's logit. Each step's sums are made block by
// block on `jobs` threads and added in block order, so the fit is the same on any number of them.
AudienceModel Fit(const std::vector<AudienceRow> &rows, const std::vector<std::uint32_t> &use, AudienceData data,
                  unsigned jobs)
{
    AudienceModel m;
    m.data = data;
    Scale(rows, use, m);
    Vector beta = Vector::Zero();
    if (data == AudienceData::Binomial) {
        double count = 0, exposure = 0;
        for (std::uint32_t i : use) {
            count += rows[i].count;
            exposure += rows[i].exposure;
        }
        beta[0] = Logit(exposure > 0 ? count / exposure : 0.5);
    }
    const std::size_t blocks = (use.size() + BlockRows - 1) / BlockRows;
    std::vector<StepSums> sums(blocks);
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        ForEachIndexOnThreads(blocks, jobs, [&] {
            return [&, scratch = std::make_unique<BlockScratch>()](std::size_t b) {
                sums[b] = StepSums();
                const std::size_t start = b * BlockRows;
                SumBlock(rows, use.data() + start, std::min(BlockRows, use.size() - start), m, data, beta, *scratch,
                         sums[b]);
            };
        });
        Matrix h = Matrix::Zero();
        Vector g = Vector::Zero();
        for (const StepSums &b : sums) {
            h += b.h;
            g += b.g;
        }
        // The intercept is not penalised.
        for (std::size_t j = 1; j < Columns; ++j) {
            h(Eigen::Index(j), Eigen::Index(j)) += AudiencePenalty;
            g[Eigen::Index(j)] -= AudiencePenalty * beta[Eigen::Index(j)];
        }
        const Vector delta = h.ldlt().solve(g);
        beta += delta;
        if (data == AudienceData::RateOnly || delta.norm() < StepTolerance * (1 + beta.norm()))
            break;
    }
    m.intercept = beta[0];
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        m.coefficient[j] = m.sd[j] > 0 ? beta[Eigen::Index(j + 1)] : 0;
    return m;
}

std::vector<double> Ranks(const std::vector<double> &v)
{
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&v](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        const double mean = (double(i) + double(j)) / 2 + 1;
        for (std::size_t k = i; k <= j; ++k)
            rank[order[k]] = mean;
        i = j + 1;
    }
    return rank;
}

// The fold of every row: rows (or, with groups, whole groups) dealt out in a shuffled order.
std::vector<std::uint32_t> Folds(const std::vector<AudienceRow> &rows)
{
    std::mt19937_64 random(AudienceSeed);
    std::vector<std::uint32_t> fold(rows.size());
    const bool grouped = std::any_of(rows.begin(), rows.end(), [](const AudienceRow &r) { return r.group >= 0; });
    if (!grouped) {
        std::vector<std::uint32_t> order(rows.size());
        std::iota(order.begin(), order.end(), 0u);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t k = 0; k < order.size(); ++k)
            fold[order[k]] = std::uint32_t(k % AudienceFolds);
        return fold;
    }
    std::map<std::int64_t, std::uint32_t> groupFold;
    for (const AudienceRow &r : rows)
        groupFold.emplace(r.group, 0);
    std::vector<std::int64_t> groups;
    for (const auto &[g, f] : groupFold)
        groups.push_back(g);
    std::shuffle(groups.begin(), groups.end(), random);
    for (std::size_t k = 0; k < groups.size(); ++k)
        groupFold[groups[k]] = std::uint32_t(k % AudienceFolds);
    for (std::size_t i = 0; i < rows.size(); ++i)
        fold[i] = groupFold[rows[i].group];
    return fold;
}

bool AboveChance(double correlation, std::size_t rows)
{
    return correlation >= 0.05 && correlation > 1.6448536 / std::sqrt(double(rows > 1 ? rows - 1 : 1));
}

// The tests of two rows or more and the share whose winner (the highest observed rate, the first
// on a tie) the scores pick.
void WinnerShares(const std::vector<AudienceRow> &rows, AudienceReport &report)
{
    std::map<std::int64_t, std::vector<std::size_t>> tests;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].group >= 0)
            tests[rows[i].group].push_back(i);
    std::size_t stock = 0, model = 0;
    for (const auto &test : tests) {
        const std::vector<std::size_t> &members = test.second;
        if (members.size() < 2)
            continue;
        ++report.tests;
        const auto best = [&members](auto value) {
            return *std::max_element(members.begin(), members.end(),
                                     [&value](std::size_t a, std::size_t b) { return value(a) < value(b); });
        };
        const std::size_t winner = best([&rows](std::size_t i) { return rows[i].rate; });
        stock += best([&rows](std::size_t i) { return rows[i].overall; }) == winner;
        model += best([&report](std::size_t i) { return report.predicted[i]; }) == winner;
    }
    if (report.tests > 0) {
        report.stockWinnerShare = double(stock) / double(report.tests);
        report.modelWinnerShare = double(model) / double(report.tests);
    }
}

} // namespace

double AudienceModel::Predict(const AudienceFeatures &x) const
{
    double eta = intercept;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        if (sd[j] > 0)
            eta += coefficient[j] * (x[j] - mean[j]) / sd[j];
    return Sigmoid(eta);
}

namespace {

// The features' places in AudienceFeatures.
namespace feature {
enum : std::size_t {
    PowerScore,
    LengthScore,
    SentimentScore,
    OverallScore,
    WordCount,
    CharCount,
    SentimentValue,
    Positive,
    Negative,
    PowerWordsCount,
    TypeList,
    TypeHowTo,
    TypeQuestion,
    TypeCommand,
    ReadingEase,
    Grade,
    HasNumber,
    EndsWithQuestion,
    CommonShare,
    UncommonShare,
    EmotionalShare,
    PowerShare
};
} // namespace feature
static_assert(feature::PowerShare + 1 == AudienceFeatureCount);

// The types of the type features, in their order.
constexpr HeadlineType kFeatureTypes[] = {HeadlineType::List, HeadlineType::HowTo, HeadlineType::Question,
                                          HeadlineType::Command};

bool HasDigit(TextView t)
{
    // Without an early exit the loop needs no branch per character.
    bool any = false;
    for (const char16_t c : t)
        any |= unsigned(c - u'0') <= 9u;
    return any;
}

// HasDigit eight codes at a time where the machine can: the last block of a text of eight codes
// or more overlaps the one before it, which leaves the answer as it is.
bool HasDigitInBlocks(TextView t)
{
#if defined(__SSE2__)
    if (t.size() >= 8) {
        const __m128i zero = _mm_setzero_si128(), first = _mm_set1_epi16(short(u'0')), last = _mm_set1_epi16(9);
        const auto digits = [&](std::size_t at) {
            const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.data() + at));
            // c - '0' (wrapping) is 9 at most for a digit: saturated, 9 less is 0 then.
            const __m128i beyond = _mm_subs_epu16(_mm_sub_epi16(codes, first), last);
            return _mm_movemask_epi8(_mm_cmpeq_epi16(beyond, zero)) != 0;
        };
        std::size_t i = 0;
        for (; i + 8 < t.size(); i += 8)
            if (digits(i))
                return true;
        return digits(t.size() - 8);
    }
#endif
    return HasDigit(t);
}

bool EndsWithQuestionMark(TextView t)
{
    return !t.empty() && t.back() == u'?';
}

// A word-balance share as a feature: the percent as a fraction.
double ShareOf(const WordBalance &balance, int count)
{
    return balance.percent(count) / 100;
}

// 1 for the polarity "POS", 2 for "NEG", 0 for any other.
std::size_t PolarityIndex(TextView p)
{
    if (p.size() != 3)
        return 0;
    if (p[0] == u'P' && p[1] == u'O' && p[2] == u'S')
        return 1;
    return p[0] == u'N' && p[1] == u'E' && p[2] == u'G' ? 2 : 0;
}

AudienceFeatures FeaturesOf(TextView title, const TitleValues &values, HeadlineType type, const ReadingLevel &reading,
                            const WordBalance &balance)
{
    AudienceFeatures x{};
    const TextView polarity = values.sentiment.polarity;
    x[feature::PowerScore] = double(values.power.score);
    x[feature::LengthScore] = double(values.length.score);
    x[feature::SentimentScore] = double(values.sentiment.score);
    x[feature::OverallScore] = double(values.overall);
    x[feature::WordCount] = double(values.length.words);
    x[feature::CharCount] = double(values.length.chars);
    x[feature::SentimentValue] = double(values.sentiment.value);
    x[feature::Positive] = polarity == u"POS" ? 1.0 : 0.0;
    x[feature::Negative] = polarity == u"NEG" ? 1.0 : 0.0;
    x[feature::PowerWordsCount] = double(values.power.count);
    for (std::size_t k = 0; k < std::size(kFeatureTypes); ++k)
        x[feature::TypeList + k] = type == kFeatureTypes[k] ? 1.0 : 0.0;
    x[feature::ReadingEase] = reading.readingEase;
    x[feature::Grade] = reading.grade;
    const TextView t = TrimView(title);
    x[feature::HasNumber] = HasDigit(t) ? 1.0 : 0.0;
    x[feature::EndsWithQuestion] = EndsWithQuestionMark(t) ? 1.0 : 0.0;
    x[feature::CommonShare] = ShareOf(balance, balance.common);
    x[feature::UncommonShare] = ShareOf(balance, balance.uncommon);
    x[feature::EmotionalShare] = ShareOf(balance, balance.emotional);
    x[feature::PowerShare] = ShareOf(balance, balance.power);
    return x;
}

// The term of a count from its table, or computed past it.
template <std::size_t N> double CountTerm(const std::array<double, N> &table, const auto &term, std::uint64_t count)
{
    return count < N ? table[count] : term.of(double(count));
}

} // namespace

AudiencePredictor::AudiencePredictor(const AudienceModel &model) : intercept_(model.intercept)
{
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        // A term of coefficient 0 adds a zero: the sum, and so the rate, is the same without it.
        takesPart_[j] = model.sd[j] > 0 && model.coefficient[j] != 0;
        if (takesPart_[j])
            terms_[j] = {model.coefficient[j], model.mean[j], model.sd[j]};
    }
    const auto any = [this](std::size_t from, std::size_t to) {
        return std::any_of(takesPart_.begin() + std::ptrdiff_t(from), takesPart_.begin() + std::ptrdiff_t(to),
                           [](bool b) { return b; });
    };
    // The types are told apart by rules in order: the last type taking part needs every rule up
    // to its own.
    needs_.lastType = HeadlineType::Statement;
    for (std::size_t k = 0; k < std::size(kFeatureTypes); ++k)
        if (takesPart_[feature::TypeList + k])
            needs_.lastType = kFeatureTypes[k];
    needs_.reading = any(feature::ReadingEase, feature::HasNumber);
    needs_.balance = any(feature::CommonShare, AudienceFeatureCount);
    measures_ = needs_.lastType != HeadlineType::Statement || needs_.reading || needs_.balance;

    // Each table entry is the term of the feature's value as FeaturesOf makes it.
    for (std::size_t v = 0; v < kTabledWords; ++v)
        wordCountTerms_[v] = terms_[feature::WordCount].of(double(v));
    for (std::size_t v = 0; v < kTabledChars; ++v)
        charCountTerms_[v] = terms_[feature::CharCount].of(double(v));
    for (std::size_t v = 0; v < kTabledPowerWords; ++v)
        powerCountTerms_[v] = terms_[feature::PowerWordsCount].of(double(v));
    for (std::size_t p = 0; p < kPolarities; ++p) {
        polarityTerms_[0][p] = terms_[feature::Positive].of(p == 1 ? 1.0 : 0.0);
        polarityTerms_[1][p] = terms_[feature::Negative].of(p == 2 ? 1.0 : 0.0);
    }
    for (std::size_t k = 0; k < std::size(kFeatureTypes); ++k)
        for (std::size_t type = 0; type < kTypes; ++type)
            typeTerms_[k][type] = terms_[feature::TypeList + k].of(HeadlineType(type) == kFeatureTypes[k] ? 1.0 : 0.0);
    for (std::size_t flag = 0; flag < 2; ++flag) {
        digitTerms_[flag] = terms_[feature::HasNumber].of(double(flag));
        questionTerms_[flag] = terms_[feature::EndsWithQuestion].of(double(flag));
    }
    for (std::size_t s = 0; s < shareTerms_.size(); ++s)
        for (std::size_t words = 0; words < kShareWords; ++words)
            for (std::size_t count = 0; count < kShareWords; ++count) {
                WordBalance balance;
                balance.words = int(words);
                shareTerms_[s][words][count] = terms_[feature::CommonShare + s].of(ShareOf(balance, int(count)));
            }
}

double AudiencePredictor::Predict(const AudienceFeatures &x) const
{
    // The terms in feature order, each as AudienceModel::Predict writes it.
    double eta = intercept_;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        if (takesPart_[j])
            eta += terms_[j].of(x[j]);
    return Sigmoid(eta);
}

double AudiencePredictor::PredictTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                                       const TitleWords &words, InsightsScratch &scratch) const
{
    const TitleMeasures m =
        measures_ ? GetTitleMeasures(title, FoundCellView(values, scratch.found), indexes, &words, scratch, needs_)
                  : TitleMeasures();
    // The terms in feature order, as Predict(FeaturesOf(…)) adds them, the zeros of the features
    // taking no part among them. The word table holds the title trimmed.
    const TextView t = words.title;
    double eta = intercept_;
    eta += terms_[feature::PowerScore].of(double(values.power.score));
    eta += terms_[feature::LengthScore].of(double(values.length.score));
    eta += terms_[feature::SentimentScore].of(double(values.sentiment.score));
    eta += terms_[feature::OverallScore].of(double(values.overall));
    eta += CountTerm(wordCountTerms_, terms_[feature::WordCount], values.length.words);
    eta += CountTerm(charCountTerms_, terms_[feature::CharCount], values.length.chars);
    // The sentiment value is a sum that a lexicon of huge scores carries past the double range: a
    // zero of it would be no number.
    if (takesPart_[feature::SentimentValue])
        eta += terms_[feature::SentimentValue].of(double(values.sentiment.value));
    const std::size_t polarity = PolarityIndex(values.sentiment.polarity);
    eta += polarityTerms_[0][polarity];
    eta += polarityTerms_[1][polarity];
    eta += CountTerm(powerCountTerms_, terms_[feature::PowerWordsCount], values.power.count);
    const std::size_t type = std::size_t(m.type);
    for (std::size_t k = 0; k < std::size(kFeatureTypes); ++k)
        eta += typeTerms_[k][type];
    eta += terms_[feature::ReadingEase].of(m.reading.readingEase);
    eta += terms_[feature::Grade].of(m.reading.grade);
    eta += digitTerms_[takesPart_[feature::HasNumber] && HasDigitInBlocks(t)];
    eta += questionTerms_[EndsWithQuestionMark(t)];
    const WordBalance &b = m.balance;
    const int counts[] = {b.common, b.uncommon, b.emotional, b.power};
    if ((unsigned(b.words) | unsigned(b.common) | unsigned(b.uncommon) | unsigned(b.emotional) | unsigned(b.power)) <
        kShareWords) {
        for (std::size_t s = 0; s < std::size(counts); ++s)
            eta += shareTerms_[s][std::size_t(b.words)][std::size_t(counts[s])];
    } else {
        for (std::size_t s = 0; s < std::size(counts); ++s)
            eta += terms_[feature::CommonShare + s].of(ShareOf(b, counts[s]));
    }
    return Sigmoid(eta);
}

AudienceFeatures AudienceFeaturesOf(TextView title, const TitleValues &values, const TitleInsights &insights)
{
    return FeaturesOf(title, values, insights.type, insights.reading, insights.balance);
}

AudienceFeatures AudienceFeaturesOfTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                                         InsightsScratch &scratch)
{
    const TitleMeasures m = GetTitleMeasures(title, FoundCellView(values, scratch.found), indexes, nullptr, scratch);
    return FeaturesOf(title, values, m.type, m.reading, m.balance);
}

AudienceFeatures AudienceFeaturesOfTitle(TextView title, const TitleValues &values, const ScorerIndexes &indexes,
                                         const TitleWords &words, InsightsScratch &scratch)
{
    const TitleMeasures m = GetTitleMeasures(title, FoundCellView(values, scratch.found), indexes, &words, scratch);
    return FeaturesOf(title, values, m.type, m.reading, m.balance);
}

double SpearmanCorrelation(const std::vector<double> &a, const std::vector<double> &b)
{
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = double(a.size());
    const double mean = (n + 1) / 2;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

AudienceReport FitAudience(const std::vector<AudienceRow> &rows, AudienceData data)
{
    AudienceReport report;
    report.rows = rows.size();
    const std::vector<std::uint32_t> fold = Folds(rows);
    std::vector<std::uint32_t> all(rows.size());
    std::iota(all.begin(), all.end(), 0u);

    // The whole fit, then the fold fits, each on every core.
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::array<AudienceModel, AudienceFolds> foldModels;
    report.model = Fit(rows, all, data, jobs);
    std::vector<std::uint32_t> train;
    for (std::uint32_t k = 0; k < AudienceFolds; ++k) {
        train.clear();
        for (std::uint32_t i = 0; i < rows.size(); ++i)
            if (fold[i] != k)
                train.push_back(i);
        foldModels[k] = Fit(rows, train, data, jobs);
    }

    report.predicted.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        report.predicted[i] = foldModels[fold[i]].Predict(rows[i].x);

    // Each fold fit leaves one fold out: their spread is a delete-a-group jackknife's.
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        FeatureEffect e;
        e.name = AudienceFeatureNames[j];
        e.constant = report.model.sd[j] == 0;
        if (!e.constant) {
            // Each fold's coefficient is taken per standard deviation of the whole history.
            double mean = 0;
            std::array<double, AudienceFolds> per{};
            for (std::size_t k = 0; k < AudienceFolds; ++k) {
                const AudienceModel &f = foldModels[k];
                per[k] = f.sd[j] > 0 ? f.coefficient[j] / f.sd[j] * report.model.sd[j] : 0;
                mean += per[k] / AudienceFolds;
            }
            double squares = 0;
            for (double c : per)
                squares += (c - mean) * (c - mean);
            const double se = std::sqrt(double(AudienceFolds - 1) / AudienceFolds * squares);
            const double c = report.model.coefficient[j];
            e.oddsRatio = std::exp(c);
            e.low = std::exp(c - FoldT * se);
            e.high = std::exp(c + FoldT * se);
        }
        report.effects.push_back(e);
    }

    std::vector<double> observed(rows.size()), stock(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        observed[i] = rows[i].rate;
        stock[i] = rows[i].overall;
    }
    report.stockCorrelation = SpearmanCorrelation(observed, stock);
    report.modelCorrelation = SpearmanCorrelation(observed, report.predicted);
    report.stockPredicts = AboveChance(report.stockCorrelation, rows.size());
    report.modelPredicts = AboveChance(report.modelCorrelation, rows.size());
    WinnerShares(rows, report);
    return report;
}

} // namespace quillora
