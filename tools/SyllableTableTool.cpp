// Writes the carried syllable table as C++ (the slots and the words' letters of a SyllableTable),
// prepared at build time from data/syllables.txt: quillora-syllable-table-tool LIST.txt OUT.inc
#include "analysis/SyllableTable.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: quillora-syllable-table-tool LIST.txt OUT.inc\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "Cannot open file \"" << argv[1] << "\"\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const quillora::SyllableTable table = quillora::BuildSyllableTable(quillora::ParseSyllableList(text.str()));

        const std::filesystem::path target = argv[2];
        const std::filesystem::path temporary = target.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << "// Generated from data/syllables.txt by tools/SyllableTableTool.cpp at build time.\n"
                   "// clang-format off\n";
            out << "inline constexpr unsigned kSyllableSlotBits = " << table.slotBits << ";\n";
            out << "alignas(64) inline constexpr std::uint32_t kSyllableSlots[] = {\n";
            for (std::size_t i = 0; i < table.slots.size(); ++i)
                out << table.slots[i] << ((i % 16 == 15) ? ",\n" : ",");
            out << "};\n";
            out << "inline constexpr char kSyllableWords[] =\n";
            constexpr std::size_t kPerLine = 100;
            for (std::size_t i = 0; i < table.words.size(); i += kPerLine)
                out << "\"" << table.words.substr(i, kPerLine) << "\"\n";
            out << ";\n";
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
