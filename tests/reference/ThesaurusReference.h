#pragma once
// The synonym search written step by step, slow and plain: every line of the thesaurus read in
// order, the grid's rows kept as the grid keeps them (one empty row at first) and each new word
// compared with every entry of the power-word list.

#include "common/Text.h"
#include "editor/Thesaurus.h"

#include <string_view>
#include <vector>

namespace quillora::reference {

// The grid's result rows and the found counter for query in the thesaurus held in fileBytes.
SynonymList ThesaurusSearchReference(std::string_view fileBytes, TextView query, const std::vector<Text> &powerWords);

// The same for each of queries, in their order. One pass over the lines serves them all: every
// query follows its own steps through the same lines, each line classified once for all.
std::vector<SynonymList> ThesaurusSearchReference(std::string_view fileBytes, const std::vector<Text> &queries,
                                                  const std::vector<Text> &powerWords);

} // namespace quillora::reference
