#pragma once
// A small newsletter history for the audience-fit tests: subjects of 3 to 9 words with opens out of
// 1,000 recipients, questions and longer subjects opened more.

#include <cstddef>
#include <string>

namespace quillora::test {

inline std::string OpensHistory(std::size_t rows)
{
    const char *words[] = {"secret", "ways", "to", "win", "free", "money", "today", "your", "home", "guide"};
    std::string csv = "Subject,Opens,Recipients\r\n";
    for (std::size_t i = 0; i < rows; ++i) {
        std::string title;
        for (std::size_t w = 0; w < 3 + i % 7; ++w)
            title += std::string(w ? " " : "") + words[(i * 7 + w * 3) % 10];
        const bool question = i % 4 == 0;
        csv += "\"" + title + (question ? "?" : "") + "\"," + std::to_string(20 + (i % 7) * 5 + (question ? 30 : 0)) +
               ",1000\r\n";
    }
    return csv;
}

} // namespace quillora::test
