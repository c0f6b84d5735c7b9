// Build step: the indexes of the two carried lexicons, prepared as flat images that the programs
// embed. Each is the index of the file first start writes for its data set, so a data folder
// holding that file uses the embedded index instead of building one. With --thesaurus, the index
// of the carried thesaurus over its own bytes, standing for the file first start writes from it.

#include "analysis/PosLexicon.h"
#include "analysis/SentimentLexicon.h"
#include "app/FirstStart.h"
#include "common/FileIO.h"
#include "editor/Thesaurus.h"

#include <cstdio>
#include <exception>

namespace {

int PrepareThesaurus(const char *thesaurus, const char *out)
{
    using namespace quillora;
    const std::string carried = ReadFileBytes(thesaurus);
    const std::string firstStart = CarriedDataFileBytes(carried);
    const auto index =
        ThesaurusIndex::FromBytes(carried)->StandingFor(firstStart.size(), ThesaurusContentHash(firstStart));
    WriteFileAtomic(out, index->Image());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--thesaurus") {
        try {
            return PrepareThesaurus(argv[2], argv[3]);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "quillora-index-tool: %s\n", e.what());
            return 1;
        }
    }
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s SENTIMENT_LEXICON POS_LEXICON SENTIMENT_OUT POS_OUT\n"
                     "       %s --thesaurus THESAURUS OUT\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        using namespace quillora;
        // OUT.txt: the file first start writes; OUT.index: its index.
        const std::string sentimentFile = CarriedDataFileBytes(ReadFileBytes(argv[1]));
        const std::string posFile = CarriedDataFileBytes(ReadFileBytes(argv[2]));
        const std::string sentimentOut = argv[3];
        const std::string posOut = argv[4];
        WriteFileAtomic(sentimentOut + ".txt", sentimentFile);
        WriteFileAtomic(posOut + ".txt", posFile);
        WriteFileAtomic(sentimentOut + ".index", ImageBytes(SentimentLexiconIndex::FromBytes(sentimentFile).image()));
        WriteFileAtomic(posOut + ".index", ImageBytes(PosLexiconIndex::FromBytes(posFile).image()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-index-tool: %s\n", e.what());
        return 1;
    }
    return 0;
}
