/*
 * Runs a PredictionPass over a list of keyed titles and checks what it delivers. TakeAll polls
 * take until it reports the end, after which error tells whether the pass failed. The first test
 * compares each rate with one computed directly by PredictTitleRate; the second names a scorer
 * file that cannot be read.
 */
#include "titles/PredictionPass.h"

#include "analysis/AwkwardTitles.h"
#include "titles/PredictedRates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace quillora {
namespace {

// The deviations are not zero and the coefficients have both signs, from -0.045 to 0.045, so
// features can push the rate either way.
AudienceModel SomeModel()
{
    AudienceModel m;
    m.intercept = -1.5;
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
        m.mean[j] = double(j);
        m.sd[j] = 7.0;
        m.coefficient[j] = 0.03 * (double(j % 4) - 1.5);
    }
    return m;
}

// Everything the pass delivers until it has ended.
std::vector<std::pair<std::uint32_t, double>> TakeAll(PredictionPass &pass)
{
    // take returns true once the pass has ended; until then out keeps gathering results over the
    // calls.
    std::vector<std::pair<std::uint32_t, double>> out;
    while (!pass.take(out))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return out;
}

TEST(PredictionPass, EveryTitleOnceInOrderWithTheRateOfOneTitleScoredAlone)
{
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const AudienceModel model = SomeModel();
    std::vector<PredictionPass::Item> items;
    const std::vector<Text> titles = test::AwkwardTitles();
    // Keys start at 1000, so a key mixed up with a position in the list would show.
    for (std::uint32_t k = 0; k < 400; ++k)
        items.push_back({1000 + k, titles[k % titles.size()]});
    PredictionPass pass(items, model, files, 8);
    const auto taken = TakeAll(pass);
    EXPECT_TRUE(pass.error().empty());
    ASSERT_EQ(taken.size(), items.size());
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    PredictionScratch scratch;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(taken[i].first, items[i].key);
        const double alone = PredictTitleRate(items[i].title, model, indexes, scratch);
        // Bits are compared, so even a rounding difference in the last place fails.
        EXPECT_EQ(std::memcmp(&taken[i].second, &alone, sizeof alone), 0) << EncodeUtf8(items[i].title);
    }
}

TEST(PredictionPass, AScorerFileThatCannotBeReadEndsThePassWithItsReason)
{
    ScorerFiles files = test::AwkwardScorerFiles();
    files.powerWordsFile = "/nonexistent/PowerWordsData.txt";
    PredictionPass pass({{1, u"free tips"}, {2, u"win"}}, SomeModel(), files, 2);
    EXPECT_TRUE(TakeAll(pass).empty());
    EXPECT_NE(pass.error().find("PowerWordsData.txt"), std::string::npos) << pass.error();
}

} // namespace
} // namespace quillora
