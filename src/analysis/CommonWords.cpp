/*
 * Keeps the embedded word list in two forms, each built on first use: a set of UTF-16 words for
 * direct lookup, and a hashed table of the plain a-z words. Both builds read the list line by line
 * and skip empty lines and those starting with "#".
 */
#include "analysis/CommonWords.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace quillora {
namespace {

#include "CommonWords.inc"

} // namespace

bool IsCommonWord(TextView word)
{
    static const auto words = [] {
        std::unordered_set<std::u16string_view> set;
        static Text store;
        // One buffer holds every word so the set can keep views into it.
        for (std::size_t start = 0; start < kCommonWordsFile.size();) {
            std::size_t end = kCommonWordsFile.find('\n', start);
            if (end == std::string_view::npos)
                end = kCommonWordsFile.size();
            const std::string_view line = kCommonWordsFile.substr(start, end - start);
            if (!line.empty() && line[0] != '#') {
                // No views are taken in this pass, since a later append may move the buffer; the
                // second loop takes them once it has stopped growing.
                store.append(Latin1ToText(line));
                store.push_back(u'\n');
            }
            // Also ends the loop after a last line without a line feed: end is then the size, and
            // start passes it.
            start = end + 1;
        }
        for (std::size_t start = 0; start < store.size();) {
            const std::size_t end = store.find(u'\n', start);
            set.insert(TextView(store).substr(start, end - start));
            start = end + 1;
        }
        return set;
    }();
    return words.count(word) != 0;
}

const SyllableTableView &CommonWordTable()
{
    static const SyllableTable table = [] {
        SyllableEntries entries;
        for (std::size_t start = 0; start < kCommonWordsFile.size();) {
            std::size_t end = kCommonWordsFile.find('\n', start);
            if (end == std::string_view::npos)
                end = kCommonWordsFile.size();
            const std::string_view line = kCommonWordsFile.substr(start, end - start);
            start = end + 1;
            if (line.empty() || line[0] == '#' || line.size() > SyllableTableLongestWord)
                continue;
            bool plain = true;
            for (const char c : line)
                plain = plain && c >= 'a' && c <= 'z';
            // A word with an apostrophe or an accented letter stays out of this table and is found
            // only by IsCommonWord.
            if (plain)
                entries.emplace_back(std::string(line), 1);
        }
        return BuildSyllableTable(entries);
    }();
    static const SyllableTableView view = table.view();
    return view;
}

} // namespace quillora
