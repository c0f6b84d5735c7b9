#pragma once
// The three data sets the programs carry, with the prepared indexes of the lexicons, read in place
// from the image of the shared library libquillora-data (CarriedImage.h).

#include "analysis/LexiconWarnings.h"
#include "app/DataPaths.h"
#include "app/FirstStart.h"

#include <string_view>
#include <vector>

namespace quillora {

struct CarriedImage {
    std::string_view thesaurus;      // th_en_US_v2.dat as published
    std::string_view sentimentFile;  // SentiWordNetCompressed.txt as first start writes it
    std::string_view posFile;        // lexicon.txt as first start writes it
    std::string_view sentimentIndex; // the prepared index of sentimentFile
    std::string_view posIndex;       // the prepared index of posFile
    std::string_view thesaurusIndex; // the prepared index of thesaurus (ThesaurusIndex::Image)
};

// The carried image, the one way to the carried bytes (every accessor below reads it).
const CarriedImage &TheCarriedImage();

std::string_view CarriedThesaurus();
// The compressed sentiment lexicon as the compressor writes it (no break after the last line).
std::string_view CarriedSentimentLexicon();
// The part-of-speech lexicon's lines, each followed by CR LF.
std::string_view CarriedPosLexicon();
// The flat images of the indexes of the two lexicon files first start writes (see
// PosLexiconIndex::image), prepared when the program was built.
std::string_view CarriedSentimentIndexImage();
std::string_view CarriedPosIndexImage();
// The flat image of the thesaurus's index over its carried bytes, standing for the file first
// start writes from it, prepared when the program was built.
std::string_view CarriedThesaurusIndexImage();
// The files first start writes for the two lexicons (CarriedDataFileBytes), made at build time.
std::string_view CarriedSentimentFileBytes();
std::string_view CarriedPosFileBytes();

// The data sets in the order first start writes them: thesaurus, sentiment lexicon,
// part-of-speech lexicon.
std::vector<CarriedDataSet> CarriedDataSets(const DataPaths &paths);

// The line counts of the carried lexicons, which the first start writes into the data folder.
LexiconExpectation CarriedLexiconLines();

} // namespace quillora
