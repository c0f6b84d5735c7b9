#pragma once
// The three data sets carried inside the executables, with the prepared indexes of the lexicons.

#include "analysis/LexiconWarnings.h"
#include "app/DataPaths.h"
#include "app/FirstStart.h"

#include <string_view>
#include <vector>

namespace quillora {

std::string_view CarriedThesaurus();
std::string_view CarriedSentimentLexicon();
std::string_view CarriedPosLexicon();
// The flat images of the indexes of the two lexicon files first start writes (see
// PosLexiconIndex::image), prepared when the program was built.
std::string_view CarriedSentimentIndexImage();
std::string_view CarriedPosIndexImage();
// The files first start writes for the two lexicons (CarriedDataFileBytes), made at build time.
std::string_view CarriedSentimentFileBytes();
std::string_view CarriedPosFileBytes();

// The data sets in the order first start writes them: thesaurus, sentiment lexicon,
// part-of-speech lexicon.
std::vector<CarriedDataSet> CarriedDataSets(const DataPaths &paths);

// The line counts of the carried lexicons, which the first start writes into the data folder.
LexiconExpectation CarriedLexiconLines();

} // namespace quillora
