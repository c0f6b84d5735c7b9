#pragma once
// The audience fit of a history file from start to end, for the command line and the desktop
// alike: every title scored with the program's engine, the model fitted, and the report written.

#include "analysis/AudienceModel.h"
#include "analysis/ScorerIndexes.h"
#include "titles/AudienceHistory.h"

#include <string>

namespace quillora {

// The features and observations of every history row, scored by `jobs` workers with the
// scorers' files as they are now. Throws QuilloraError from a scorer.
std::vector<AudienceRow> ScoreAudienceHistory(const AudienceHistory &history, const ScorerFiles &files, unsigned jobs);

// The fit of a history read from fileName. Throws QuilloraError when it holds fewer than
// MinAudienceRows usable rows, saying how many were skipped and why.
AudienceReport FitAudienceHistory(const AudienceHistory &history, const std::string &fileName, const ScorerFiles &files,
                                  unsigned jobs);

// The report as text lines, for a reader.
std::string AudienceReportText(const AudienceHistory &history, const AudienceReport &report);
// The report as JSON lines: a summary object, then one object per feature.
std::string AudienceReportJsonLines(const AudienceHistory &history, const AudienceReport &report);

} // namespace quillora
