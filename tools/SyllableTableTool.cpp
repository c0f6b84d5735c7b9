// Writes the carried syllable tables as C++ (the slots and the words' letters of a SyllableTable),
// prepared at build time: the dictionary's from data/syllables.txt, and the rules' counts of the
// words of the part-of-speech lexicon (data/lexicon.txt: each line's first field, lower-cased,
// when it is of the letters a-z) that the dictionary lacks.
//   quillora-syllable-table-tool LIST.txt LEXICON.txt OUT.inc
#include "analysis/SyllableTable.h"
#include "analysis/Syllables.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: quillora-syllable-table-tool LIST.txt LEXICON.txt OUT.inc\n";
        return 2;
    }
    try {
        const quillora::SyllableTable table =
            quillora::BuildSyllableTable(quillora::ParseSyllableList(FileText(argv[1])));
        const quillora::SyllableTable prepared =
            quillora::BuildSyllableTable(RuledEntries(FileText(argv[2]), table.view()));

        const std::filesystem::path target = argv[3];
        const std::filesystem::path temporary = target.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << "// Generated from data/syllables.txt and data/lexicon.txt by tools/SyllableTableTool.cpp at build "
                   "time.\n"
                   "// clang-format off\n";
            WriteTable(out, "Syllable", table);
            WriteTable(out, "PreparedSyllable", prepared);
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
