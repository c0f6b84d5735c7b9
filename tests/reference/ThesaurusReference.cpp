#include "reference/ThesaurusReference.h"

#include "common/Codecs.h"

#include <algorithm>
#include <map>

namespace quillora::reference {
namespace {

struct GridRow {
    Text type;
    Text word;
    bool green = false;
};

// One query's search: its grid (heading row and one empty row at first), its found counter and
// the meaning lines its matching entry has still to read.
struct Search {
    std::vector<GridRow> grid = std::vector<GridRow>(2);
    std::size_t found = 0;
    long long meaningsLeft = 0;
};

// A decimal integer of 32 bits, optionally signed; false when the text is anything else.
bool TryDecimalInt32(TextView s, long long &value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        v = v * 10 + (s[i] - u'0');
        if (v > 2147483648LL)
            return false;
    }
    v = negative ? -v : v;
    if (v > 2147483647LL || v < -2147483648LL)
        return false;
    value = v;
    return true;
}

// Step 6: one meaning line of a matching entry added to the grid.
void AddMeaning(TextView meaningLine, Search &search, const std::vector<Text> &powerKeys)
{
    std::vector<GridRow> &grid = search.grid;
    Text s = Trim(meaningLine);
    s += u'|';
    Text wordType;
    const auto open = s.find(u'(');
    if (open != Text::npos) {
        const auto close = s.find(u')', open + 1);
        if (close != Text::npos)
            wordType = s.substr(open + 1, close - open - 1);
    }
    // What follows the first bar: the words, each followed by a bar.
    for (std::size_t at = s.find(u'|') + 1; at < s.size();) {
        const auto bar = s.find(u'|', at);
        const Text w = s.substr(at, bar - at);
        at = bar + 1;
        bool held = false;
        for (std::size_t row = 1; row < grid.size(); ++row)
            if (grid[row].word == w)
                held = true;
        if (!held) {
            if (!grid[1].word.empty())
                grid.push_back({});
            GridRow &last = grid.back();
            last.type = wordType;
            last.word = w;
            Text key = w;
            if (const auto paren = key.find(u'('); paren != Text::npos)
                key = key.substr(0, paren);
            key = AsciiLower(Trim(key));
            for (const Text &entry : powerKeys)
                if (key == entry)
                    last.green = true;
        }
        ++search.found;
    }
}

SynonymList ResultOf(const Search &search)
{
    SynonymList result;
    result.wordsMet = search.found;
    for (std::size_t row = 1; row < search.grid.size(); ++row) {
        if (row == 1 && search.grid[1].word.empty())
            break; // the empty row shown when nothing was found
        const GridRow &r = search.grid[row];
        result.rows.push_back({EncodeUtf8(r.type), EncodeUtf8(r.word), r.green});
    }
    return result;
}

} // namespace

std::vector<SynonymList> ThesaurusSearchReference(std::string_view fileBytes, const std::vector<Text> &queries,
                                                  const std::vector<Text> &powerWords)
{
    // Each entry of the list trimmed and lower-cased, as every comparison takes it.
    std::vector<Text> powerKeys;
    for (const Text &entry : powerWords)
        powerKeys.push_back(AsciiLower(Trim(entry)));

    // 1. Each query trimmed; an empty one searches nothing. Queries equal after lower-casing
    // take the same steps, so they share one search.
    std::map<Text, Search> searches;
    for (const Text &q : queries) {
        const Text query = Trim(q);
        if (!query.empty())
            searches.try_emplace(AsciiLower(query));
    }

    // 4. The file's lines; the first is ignored.
    const Text text = DecodeWindows1252(fileBytes);
    const std::vector<TextView> lines = SplitLineViews(text);
    std::vector<Search *> reading; // searches inside a matching entry

    for (std::size_t next = 1; next < lines.size(); ++next) {
        // 6. The line is a meaning line, whatever it holds, of each search reading an entry.
        std::vector<Search *> stillReading;
        for (Search *search : reading) {
            AddMeaning(lines[next], *search, powerKeys);
            if (--search->meaningsLeft > 0)
                stillReading.push_back(search);
        }
        // 5. For every other search the line is classified.
        const Text line = Trim(lines[next]);
        if (line.find(u'(') == Text::npos) {
            Text headword;
            if (const auto bar = line.find(u'|'); bar != Text::npos)
                headword = Trim(TextView(line).substr(0, bar));
            const auto match = headword.empty() ? searches.end() : searches.find(AsciiLower(headword));
            const bool isReading =
                match != searches.end() && std::find(reading.begin(), reading.end(), &match->second) != reading.end();
            long long n = 0;
            if (match != searches.end() && !isReading &&
                TryDecimalInt32(Trim(TextView(line).substr(line.find(u'|') + 1)), n) && n > 0) {
                match->second.meaningsLeft = n;
                stillReading.push_back(&match->second);
            }
        }
        reading = std::move(stillReading);
    }
    // Past the end of the file the meaning lines still to read are empty and add nothing.

    std::vector<SynonymList> results;
    for (const Text &q : queries) {
        const Text query = Trim(q);
        results.push_back(query.empty() ? SynonymList{} : ResultOf(searches.at(AsciiLower(query))));
    }
    return results;
}

SynonymList ThesaurusSearchReference(std::string_view fileBytes, TextView query, const std::vector<Text> &powerWords)
{
    return ThesaurusSearchReference(fileBytes, std::vector<Text>{Text(query)}, powerWords).front();
}

} // namespace quillora::reference
