// Writes the carried syllable tables as C++ (the slots and the words' letters of a SyllableTable),
// prepared at build time: the dictionary's from data/syllables.txt, and the rules' counts of the
// words of the part-of-speech lexicon (data/lexicon.txt: each line's first field, lower-cased,
// when it is of the letters a-z) that the dictionary lacks; and the facts of every word either
// holds or the common-word list (data/common-words.txt) names, for one look-up per word of a title.
//   quillora-syllable-table-tool LIST.txt LEXICON.txt COMMON.txt OUT.inc
#include "analysis/SyllableTable.h"
#include "analysis/Syllables.h"
#include "analysis/WordFactTable.h"
#include "analysis/WordFacts.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileText(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("Cannot open file \"") + name + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rules' counts of the lexicon's words of letters that the dictionary lacks.
quillora::SyllableEntries RuledEntries(const std::string &lexicon, const quillora::SyllableTableView &dictionary)
{
    quillora::SyllableEntries entries;
    std::istringstream lines(lexicon);
    for (std::string line; std::getline(lines, line);) {
        std::string word = line.substr(0, line.find_first_of(" \t\r"));
        bool letters = !word.empty() && word.size() <= quillora::SyllableTableLongestWord;
        for (char &c : word) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            letters = letters && c >= 'a' && c <= 'z';
        }
        if (letters && dictionary.find(word) == 0)
            entries.emplace_back(word, quillora::RuleSyllables(word, dictionary));
    }
    return entries;
}

// The common words of the letters a-z alone, in list order, read as CommonWordTable reads them.
std::vector<std::string> CommonWords(const std::string &list)
{
    std::vector<std::string> words;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line.size() > quillora::SyllableTableLongestWord)
            continue;
        bool plain = true;
        for (const char c : line)
            plain = plain && c >= 'a' && c <= 'z';
        if (plain)
            words.push_back(line);
    }
    return words;
}

// Every word of the two tables and the common words with its packed facts: the syllables the
// tables (else the rules) give it and whether it is common. A word of more syllables than the
// packing holds is left out; a title's word missing from the table is counted the long way.
quillora::SyllableEntries FactEntries(const quillora::SyllableEntries &listed, const quillora::SyllableEntries &ruled,
                                      const std::vector<std::string> &common,
                                      const quillora::SyllableTableView &dictionary,
                                      const quillora::SyllableTableView &prepared)
{
    std::set<std::string> commonSet(common.begin(), common.end());
    quillora::SyllableEntries entries;
    const auto add = [&](const std::string &word) {
        int syllables = dictionary.find(word);
        if (syllables == 0)
            syllables = prepared.find(word);
        if (syllables == 0)
            syllables = quillora::RuleSyllables(word, dictionary);
        if (syllables > quillora::WordFactMostSyllables)
            return;
        entries.emplace_back(word, quillora::PackedWordFacts(syllables, commonSet.count(word) != 0));
    };
    for (const auto &e : listed)
        add(e.first);
    for (const auto &e : ruled)
        add(e.first);
    for (const std::string &w : common)
        add(w);
    return entries;
}

void WriteTable(std::ofstream &out, const std::string &name, const quillora::SyllableTable &table)
{
    out << "inline constexpr unsigned k" << name << "SlotBits = " << table.slotBits << ";\n";
    out << "alignas(64) inline constexpr std::uint32_t k" << name << "Slots[] = {\n";
    for (std::size_t i = 0; i < table.slots.size(); ++i)
        out << table.slots[i] << ((i % 16 == 15) ? ",\n" : ",");
    out << "};\n";
    out << "inline constexpr char k" << name << "Words[] =\n";
    constexpr std::size_t kPerLine = 100;
    out << "\"\"\n";
    for (std::size_t i = 0; i < table.words.size(); i += kPerLine)
        out << "\"" << table.words.substr(i, kPerLine) << "\"\n";
    out << ";\n";
}

// The facts table: 64-bit slots, and the words in UTF-16, padded with codes of 0 (the literal's
// own 0 comes after the last).
void WriteFactTable(std::ofstream &out, const quillora::WordFactTable &table)
{
    out << "inline constexpr unsigned kWordFactSlotBits = " << table.slotBits << ";\n";
    out << "alignas(64) inline constexpr std::uint64_t kWordFactSlots[] = {\n";
    for (std::size_t i = 0; i < table.slotTable.size(); ++i)
        out << table.slotTable[i] << "u" << ((i % 8 == 7) ? ",\n" : ",");
    out << "};\n";
    out << "alignas(8) inline constexpr char16_t kWordFactWords[] =\n";
    constexpr std::size_t kPerLine = 100;
    out << "u\"\"\n";
    for (std::size_t i = 0; i < table.words.size(); i += kPerLine) {
        out << "u\"";
        for (const char16_t c : table.words.substr(i, kPerLine)) {
            if (c == 0)
                out << "\\0";
            else
                out << char(c);
        }
        out << "\"\n";
    }
    out << ";\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: quillora-syllable-table-tool LIST.txt LEXICON.txt COMMON.txt OUT.inc\n";
        return 2;
    }
    try {
        const quillora::SyllableEntries listed = quillora::ParseSyllableList(FileText(argv[1]));
        const quillora::SyllableTable table = quillora::BuildSyllableTable(listed);
        const quillora::SyllableEntries ruled = RuledEntries(FileText(argv[2]), table.view());
        const quillora::SyllableTable prepared = quillora::BuildSyllableTable(ruled);
        const quillora::WordFactTable facts = quillora::BuildWordFactTable(
            FactEntries(listed, ruled, CommonWords(FileText(argv[3])), table.view(), prepared.view()));

        const std::filesystem::path target = argv[4];
        const std::filesystem::path temporary = target.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << "// Generated from data/syllables.txt, data/lexicon.txt and data/common-words.txt by "
                   "tools/SyllableTableTool.cpp at build time.\n"
                   "// clang-format off\n";
            WriteTable(out, "Syllable", table);
            WriteTable(out, "PreparedSyllable", prepared);
            WriteFactTable(out, facts);
            if (!out.flush()) {
                std::cerr << "Cannot write file \"" << temporary.string() << "\"\n";
                return 1;
            }
        }
        std::filesystem::rename(temporary, target);
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
