#pragma once
// The three data sets carried inside the executables.

#include "analysis/LexiconWarnings.h"
#include "app/DataPaths.h"
#include "app/FirstStart.h"

#include <string_view>
#include <vector>

namespace quillora {

std::string_view CarriedThesaurus();
std::string_view CarriedSentimentLexicon();
std::string_view CarriedPosLexicon();

// The data sets in the order first start writes them: thesaurus, sentiment lexicon,
// part-of-speech lexicon.
std::vector<CarriedDataSet> CarriedDataSets(const DataPaths &paths);

// The line counts of the carried lexicons, which the first start writes into the data folder.
LexiconExpectation CarriedLexiconLines();

} // namespace quillora
