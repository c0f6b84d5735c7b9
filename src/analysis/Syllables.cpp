#include "analysis/Syllables.h"

#include "analysis/SpokenNumbers.h"

#include <array>
#include <cstdint>

namespace quillora {
namespace {

constexpr std::size_t kLongestWord = SyllableTableLongestWord;

bool IsVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool IsLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool EndsWith(std::string_view word, std::string_view ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

// A word built in place from a stem and an ending, for looking a candidate up without allocating.
class Candidate {
public:
    Candidate(std::string_view stem, std::string_view ending = {})
    {
        ok_ = stem.size() + ending.size() <= kLongestWord;
        if (!ok_)
            return;
        for (char c : stem)
            letters_[size_++] = c;
        for (char c : ending)
            letters_[size_++] = c;
    }
    int in(const SyllableTableView &table) const
    {
        return ok_ && size_ >= 2 ? table.find(std::string_view(letters_.data(), size_)) : 0;
    }

private:
    std::array<char, kLongestWord> letters_{};
    std::size_t size_ = 0;
    bool ok_ = false;
};

// The stem with its last letter taken off when that letter doubles the one before ("stopp").
int UndoubledIn(const SyllableTableView &table, std::string_view stem)
{
    const std::size_t n = stem.size();
    if (n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1]))
        return Candidate(stem.substr(0, n - 1)).in(table);
    return 0;
}

struct Abbreviation {
    std::string_view word;
    int syllables;
};
// Read as the words they stand for: missus, miz, street or saint, mount.
constexpr Abbreviation kAbbreviations[] = {{"mrs", 2}, {"ms", 1}, {"st", 1}, {"mt", 1}};

// A derived or inflected form of a word the table holds: the stem's syllables plus the ending's.
int DerivedSyllables(std::string_view w, const SyllableTableView &table)
{
    const std::size_t n = w.size();
    if (n < 4)
        return 0;
    const auto cut = [w, n](std::size_t letters) { return w.substr(0, n - letters); };
    int s = 0;
    // -ies, -ied (parties, carried); -ier, -iest, -ily (happier, happiest, happily).
    if ((EndsWith(w, "ies") || EndsWith(w, "ied")) && (s = Candidate(cut(3), "y").in(table)))
        return s;
    if ((EndsWith(w, "ier") || EndsWith(w, "ily")) && (s = Candidate(cut(3), "y").in(table)))
        return s + 1;
    if (EndsWith(w, "iest") && (s = Candidate(cut(4), "y").in(table)))
        return s + 1;
    if (EndsWith(w, "iness") && (s = Candidate(cut(5), "y").in(table)))
        return s + 1;
    // -es after a hissing sound (boxes, wishes), -s (faces: face and one more; books).
    if (EndsWith(w, "es")) {
        const std::string_view stem = cut(2);
        if ((EndsWith(stem, "s") || EndsWith(stem, "x") || EndsWith(stem, "z") || EndsWith(stem, "ch") ||
             EndsWith(stem, "sh")) &&
            (s = Candidate(stem).in(table)))
            return s + 1;
    }
    if (EndsWith(w, "s") && !EndsWith(w, "ss") && (s = Candidate(cut(1)).in(table))) {
        const std::string_view stem = cut(1);
        const bool hissing = EndsWith(stem, "ce") || EndsWith(stem, "ge") || EndsWith(stem, "se") ||
                             EndsWith(stem, "ze") || EndsWith(stem, "xe");
        return s + (hissing ? 1 : 0);
    }
    // -ed: one more after "t" or "d" (wanted, faded), none else (walked, baked, stopped).
    if (EndsWith(w, "ed")) {
        const int extra = (w[n - 3] == 't' || w[n - 3] == 'd') ? 1 : 0;
        if ((s = Candidate(cut(2)).in(table)) || (s = Candidate(cut(1)).in(table)) || (s = UndoubledIn(table, cut(2))))
            return s + extra;
    }
    // -ing (walking, baking, stopping), -er, -est (smarter, nicer, bigger, biggest).
    for (const std::string_view ending : {std::string_view("ing"), std::string_view("er"), std::string_view("est")}) {
        if (!EndsWith(w, ending))
            continue;
        const std::string_view stem = cut(ending.size());
        if ((s = Candidate(stem).in(table)) || (s = Candidate(stem, "e").in(table)) || (s = UndoubledIn(table, stem)))
            return s + 1;
    }
    // Endings of one syllable that leave the stem as it is.
    for (const std::string_view ending :
         {std::string_view("ly"), std::string_view("ness"), std::string_view("ment"), std::string_view("less"),
          std::string_view("ful"), std::string_view("ship"), std::string_view("hood")})
        if (EndsWith(w, ending) && (s = Candidate(cut(ending.size())).in(table)))
            return s + 1;
    // Prefixes before a word the table holds.
    struct Prefix {
        std::string_view letters;
        int syllables;
    };
    static constexpr Prefix kPrefixes[] = {{"un", 1},    {"re", 1},   {"dis", 1},   {"mis", 1},  {"non", 1},
                                           {"pre", 1},   {"out", 1},  {"self", 1},  {"over", 2}, {"under", 2},
                                           {"super", 2}, {"anti", 2}, {"multi", 2}, {"mini", 2}, {"micro", 2}};
    for (const auto &p : kPrefixes)
        if (n >= p.letters.size() + 3 && w.substr(0, p.letters.size()) == p.letters &&
            (s = Candidate(w.substr(p.letters.size())).in(table)))
            return s + p.syllables;
    return 0;
}

// Two words the table holds, joined (smartphone, livestream): the longest first word that leaves
// a held word of three letters or more.
int CompoundSyllables(std::string_view w, const SyllableTableView &table)
{
    for (std::size_t first = w.size() - 3; first >= 3; --first) {
        const int a = Candidate(w.substr(0, first)).in(table);
        if (!a)
            continue;
        if (const int b = Candidate(w.substr(first)).in(table))
            return a + b;
    }
    return 0;
}

// A contraction or possessive: the word before the apostrophe and its ending ("didn't" did and
// one more, "don't" one, "it'll" two, "boss's" two, "you're" one).
int ContractionSyllables(std::string_view word, const SyllableTableView &table)
{
    const std::size_t mark = word.rfind('\'');
    std::string_view base = word.substr(0, mark);
    const std::string_view ending = word.substr(mark + 1);
    const auto endsInConsonant = [](std::string_view w) {
        return !w.empty() && IsLetter(w.back()) && !IsVowel(w.back()) && w.back() != 'w';
    };
    if (ending == "t" && EndsWith(base, "n") && base.size() >= 2 && base.find('\'') == std::string_view::npos) {
        base.remove_suffix(1);
        if (base == "ca" || base == "wo" || base == "ai") // can't, won't, ain't
            return 1;
        const int baseSyllables = CountSyllables(base, table);
        return baseSyllables + ((endsInConsonant(base) || EndsWith(base, "ve")) ? 1 : 0);
    }
    if (base.empty() || base.find('\'') != std::string_view::npos ||
        (ending != "s" && ending != "ll" && ending != "d" && ending != "ve" && ending != "re" && ending != "m")) {
        // Some other use of apostrophes (o'clock, rock'n'roll): the letters alone.
        std::array<char, kLongestWord> letters{};
        std::size_t size = 0;
        for (char c : word)
            if (c != '\'' && size < letters.size())
                letters[size++] = c;
        return size == 0 ? 1 : CountSyllables(std::string_view(letters.data(), size), table);
    }
    const int baseSyllables = CountSyllables(base, table);
    if (ending == "s") {
        const bool hissing = EndsWith(base, "s") || EndsWith(base, "x") || EndsWith(base, "z") ||
                             EndsWith(base, "ch") || EndsWith(base, "sh") || EndsWith(base, "ce") ||
                             EndsWith(base, "ge") || EndsWith(base, "se") || EndsWith(base, "ze");
        return baseSyllables + (hissing ? 1 : 0);
    }
    if (ending == "ll" || ending == "d" || ending == "ve")
        return baseSyllables + (endsInConsonant(base) ? 1 : 0);
    return baseSyllables;
}

} // namespace

int CountVowelGroups(std::string_view word)
{
    int groups = 0;
    bool inVowels = false;
    for (char c : word) {
        const bool vowel = IsVowel(c);
        if (vowel && !inVowels)
            ++groups;
        inVowels = vowel;
    }
    const std::size_t n = word.size();
    // A final "e" is silent ("smile", "fire") unless it closes "le" after a consonant ("table").
    if (n >= 2 && word[n - 1] == 'e' && !IsVowel(word[n - 2]) &&
        !(word[n - 2] == 'l' && n >= 3 && !IsVowel(word[n - 3])))
        --groups;
    // "jumped", "makes": the ending is not heard; "wanted", "boxes": it is.
    if (n > 3 && EndsWith(word, "ed") && !IsVowel(word[n - 3]) && word[n - 3] != 't' && word[n - 3] != 'd')
        --groups;
    if (n > 3 && EndsWith(word, "es") && !IsVowel(word[n - 3]) && word[n - 3] != 'c' && word[n - 3] != 'g' &&
        word[n - 3] != 's' && word[n - 3] != 'x' && word[n - 3] != 'z' && word[n - 3] != 'h')
        --groups;
    // Two vowels heard apart ("radio", "piano", "video", "idea").
    static constexpr std::string_view kApart[] = {"ia", "io", "iu", "eo", "ua", "uo"};
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (!IsVowel(word[i - 1]))
            for (std::string_view pair : kApart)
                if (word[i] == pair[0] && word[i + 1] == pair[1])
                    ++groups;
    if (n >= 3 && EndsWith(word, "ea"))
        ++groups;
    return groups < 1 ? 1 : groups;
}

int RuleSyllables(std::string_view word, const SyllableTableView &table)
{
    for (const auto &a : kAbbreviations)
        if (word == a.word)
            return a.syllables;
    bool anyVowel = false;
    for (char c : word)
        anyVowel = anyVowel || IsVowel(c);
    if (!anyVowel) {
        int spelled = 0;
        for (char c : word)
            spelled += c == 'w' ? 3 : 1;
        return spelled;
    }
    if (const int derived = DerivedSyllables(word, table))
        return derived;
    if (word.size() >= 6 && word.size() <= kLongestWord)
        if (const int compound = CompoundSyllables(word, table))
            return compound;
    return CountVowelGroups(word);
}

int CountSyllables(std::string_view word, const SyllableTableView &table)
{
    return CountSyllables(word, table, SyllableTableView());
}

int CountSyllables(std::string_view word, const SyllableTableView &table, const SyllableTableView &prepared)
{
    if (word.empty())
        return 0;
    bool apostrophe = false;
    for (char c : word) {
        if (c == '\'')
            apostrophe = true;
        else if (!IsLetter(c))
            return 1;
    }
    if (apostrophe)
        return ContractionSyllables(word, table);
    if (const int held = table.find(word))
        return held;
    if (const int ruled = prepared.find(word))
        return ruled;
    return RuleSyllables(word, table);
}

int WordSyllables(TextView word, const SyllableTableView &table)
{
    return WordSyllables(word, table, SyllableTableView());
}

namespace {

// WordSyllables piece by piece.
int PieceSyllables(TextView word, const SyllableTableView &table, const SyllableTableView &prepared);

} // namespace

int PlainWordSyllables(TextView word, std::uint32_t hash, const SyllableTableView &table,
                       const SyllableTableView &prepared)
{
    if (const int held = table.find(word, hash))
        return held;
    if (const int ruled = prepared.find(word, hash))
        return ruled;
    std::array<char, SyllableTableLongestWord> letters;
    for (std::size_t i = 0; i < word.size(); ++i)
        letters[i] = char(word[i]);
    return RuleSyllables(std::string_view(letters.data(), word.size()), table);
}

int WordSyllables(TextView word, const SyllableTableView &table, const SyllableTableView &prepared)
{
    // Most words are letters a-z alone, short enough for the tables: narrowed and hashed in one
    // pass, looked up in both tables with that hash, else counted by the rules, as the pieces
    // below would count them.
    std::uint32_t hash = 0;
    if (HashPlainWord(word, hash))
        return PlainWordSyllables(word, hash, table, prepared);
    return PieceSyllables(word, table, prepared);
}

namespace {

int PieceSyllables(TextView word, const SyllableTableView &table, const SyllableTableView &prepared)
{
    constexpr std::size_t kPiece = 64;
    std::array<char, kPiece> piece{};
    int total = 0;
    std::size_t i = 0;
    const std::size_t n = word.size();
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || c == u'\'' || c == 0x2019; };
    while (i < n) {
        const char16_t c = word[i];
        if (isDigit(c)) {
            // A number: digits, with commas and one decimal point between digits.
            std::size_t size = 0;
            bool point = false;
            while (i < n) {
                const char16_t d = word[i];
                const bool joins = (d == u',' || (d == u'.' && !point)) && i + 1 < n && isDigit(word[i + 1]);
                if (!isDigit(d) && !joins)
                    break;
                point = point || d == u'.';
                if (size < piece.size())
                    piece[size++] = char(d);
                ++i;
            }
            // An ordinal's or a plural's ending right after it, and nothing more of letters.
            std::size_t e = i;
            while (e < n && word[e] >= u'a' && word[e] <= u'z')
                ++e;
            std::string_view ending;
            static constexpr std::string_view kEndings[] = {"st", "nd", "rd", "th", "s"};
            for (std::string_view k : kEndings)
                if (e - i == k.size() && (e == n || !isLetter(word[e]))) {
                    bool same = true;
                    for (std::size_t j = 0; j < k.size(); ++j)
                        same = same && word[i + j] == char16_t(k[j]);
                    if (same) {
                        ending = k;
                        i = e;
                    }
                }
            total += SpokenNumberSyllables(std::string_view(piece.data(), size), ending);
        } else if (isLetter(c)) {
            std::size_t size = 0;
            bool tooLong = false;
            while (i < n && isLetter(word[i])) {
                if (size < piece.size())
                    piece[size++] = word[i] == 0x2019 ? '\'' : char(word[i]);
                else
                    tooLong = true;
                ++i;
            }
            // Apostrophes at a piece's ends are quotes, not part of the word.
            std::string_view letters(piece.data(), size);
            while (!letters.empty() && letters.front() == '\'')
                letters.remove_prefix(1);
            while (!letters.empty() && letters.back() == '\'')
                letters.remove_suffix(1);
            if (tooLong)
                total += CountVowelGroups(letters);
            else if (!letters.empty())
                total += CountSyllables(letters, table, prepared);
        } else {
            ++i;
        }
    }
    return total < 1 ? 1 : total;
}

} // namespace

} // namespace quillora
