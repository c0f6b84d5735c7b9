/*
 * Chains title analysis, insights and the model into one predicted rate, and turns such a rate
 * into text.
 */
#include "titles/PredictedRates.h"

#include "common/PrintfDecimals.h"

namespace quillora {

std::string PredictedRateText(double rate)
{
    return PrintfDecimalsText(rate, PredictedRateDecimals);
}

double PredictTitleRate(TextView title, const AudienceModel &model, const ScorerIndexes &indexes,
                        PredictionScratch &scratch)
{
    // Fills scratch.values, which the next statement reads, so it must run first.
    AnalyzeTitleValues(title, indexes, scratch.values);
    return model.Predict(AudienceFeaturesOfTitle(title, scratch.values, indexes, scratch.insights));
}

} // namespace quillora
