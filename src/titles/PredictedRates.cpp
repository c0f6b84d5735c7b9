#include "titles/PredictedRates.h"

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"

#include <cstdio>

namespace quillora {

std::string PredictedRateText(double rate)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", rate);
    return digits;
}

double PredictTitleRate(TextView title, const AudienceModel &model, const ScorerIndexes &indexes,
                        const SentimentFiles &sentiment, TitleValues &values)
{
    AnalyzeTitleValues(title, indexes, values);
    const TitleInsights insights = GetTitleInsights(title, values.FoundCell(), sentiment);
    return model.Predict(AudienceFeaturesOf(title, values, insights));
}

} // namespace quillora
