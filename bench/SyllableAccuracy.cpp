// How well the syllable counts agree with the CMU pronouncing dictionary (data/syllables.txt):
// every listed word through the carried table, then the rules for the words the table lacks,
// measured on every tenth word held out of a table built from the other nine tenths.
//   quillora_syllable_accuracy [data/syllables.txt]
#include "analysis/SyllableTable.h"
#include "analysis/Syllables.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char **argv)
{
    using namespace quillora;
    const char *path = argc > 1 ? argv[1] : QUILLORA_SYLLABLE_LIST;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "Cannot open file \"" << path << "\"\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const SyllableEntries entries = ParseSyllableList(text.str());

    std::size_t carried = 0;
    for (const auto &[word, syllables] : entries)
        carried += CountSyllables(word) == syllables ? 1 : 0;

    SyllableEntries kept;
    SyllableEntries heldOut;
    for (std::size_t i = 0; i < entries.size(); ++i)
        (i % 10 == 0 ? heldOut : kept).push_back(entries[i]);
    const SyllableTable table = BuildSyllableTable(kept);
    std::size_t rules = 0;
    std::size_t groups = 0;
    std::size_t withinOne = 0;
    for (const auto &[word, syllables] : heldOut) {
        const int counted = RuleSyllables(word, table.view());
        rules += counted == syllables ? 1 : 0;
        withinOne += (counted - syllables) * (counted - syllables) <= 1 ? 1 : 0;
        groups += CountVowelGroups(word) == syllables ? 1 : 0;
    }
    const auto percent = [](std::size_t part, std::size_t whole) {
        return whole ? 100.0 * double(part) / double(whole) : 0.0;
    };
    std::printf("dictionary words exact (carried table): %zu of %zu, %.2f %%\n", carried, entries.size(),
                percent(carried, entries.size()));
    std::printf("held-out words exact by the rules:      %zu of %zu, %.2f %% (within one: %.2f %%)\n", rules,
                heldOut.size(), percent(rules, heldOut.size()), percent(withinOne, heldOut.size()));
    std::printf("held-out words exact by vowel groups:   %zu of %zu, %.2f %%\n", groups, heldOut.size(),
                percent(groups, heldOut.size()));
    return 0;
}
