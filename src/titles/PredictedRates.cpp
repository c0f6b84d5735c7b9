#include "titles/PredictedRates.h"

#include <cstdio>

namespace quillora {

std::string PredictedRateText(double rate)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", rate);
    return digits;
}

double PredictTitleRate(TextView title, const AudienceModel &model, const ScorerIndexes &indexes,
                        PredictionScratch &scratch)
{
    AnalyzeTitleValues(title, indexes, scratch.values);
    return model.Predict(AudienceFeaturesOfTitle(title, scratch.values, indexes, scratch.insights));
}

} // namespace quillora
