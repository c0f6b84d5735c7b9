#pragma once
// The rate an audience profile predicts for a title: the title scored as every caller scores it,
// its insights taken, and its features given to the profile's model. The text of a rate is the
// one "quillora-cli analyze --profile" writes in its "Predicted Rate" column.

#include "analysis/AudienceModel.h"
#include "analysis/ScorerIndexes.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "common/Text.h"

#include <string>

namespace quillora {

// The rate (0 to 1) as text with six decimals, as the command line writes it.
std::string PredictedRateText(double rate);

// One worker's buffers for predicting many titles, kept from title to title.
struct PredictionScratch {
    TitleValues values;
    InsightsScratch insights;
};

// The rate model predicts for title, scored with indexes.
double PredictTitleRate(TextView title, const AudienceModel &model, const ScorerIndexes &indexes,
                        PredictionScratch &scratch);

} // namespace quillora
