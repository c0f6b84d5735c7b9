#pragma once
// Titles that have caught insights faults (tests/data/insights/awkward-titles.txt: non-ASCII,
// surrogate pairs, hyphens, numbers, apostrophes, abbreviations, very long titles), and a
// power-word list whose entries they meet.

#include "analysis/LexiconTestFiles.h"
#include "analysis/ScorerIndexes.h"
#include "common/Codecs.h"
#include "common/FileIO.h"

#include <string>
#include <vector>

namespace quillora::test {

inline std::vector<Text> AwkwardTitles()
{
    std::vector<Text> titles =
        SplitLines(DecodeUtf8(ReadFileBytes(QUILLORA_TEST_DATA_DIR "/insights/awkward-titles.txt")));
    // The same again with a capital or a mark first, and blank.
    titles.push_back(u"");
    titles.push_back(u"   ");
    return titles;
}

// The carried lexicons and a power-word list of words and phrases the awkward titles hold.
inline const ScorerFiles &AwkwardScorerFiles()
{
    static const LexiconFolder folder;
    static const ScorerFiles files{folder.write("PowerWordsData.txt", "free\r\nwin\r\nsecret\r\nhow to\r\namazing\r\n"
                                                                      "the perfect\r\nnever\r\nbest\r\ntop\r\n"),
                                   CarriedLexiconFiles()};
    return files;
}

} // namespace quillora::test
