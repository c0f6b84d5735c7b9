#include "analysis/HeadlineType.h"

#include "analysis/HeadlineWords.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillora {
namespace {

template <std::size_t N> constexpr std::size_t Longest(const std::u16string_view (&list)[N])
{
    std::size_t longest = 0;
    for (const std::u16string_view w : list)
        longest = std::max(longest, w.size());
    return longest;
}
constexpr std::size_t kLongestKeyword = 16;
static_assert(Longest(kNumberWords) <= kLongestKeyword && Longest(kInvertingVerbs) <= kLongestKeyword &&
              Longest(kDoVerbs) <= kLongestKeyword && Longest(kPersons) <= kLongestKeyword &&
              Longest(kSubjectVerbs) <= kLongestKeyword && Longest(kSubjects) <= kLongestKeyword &&
              Longest(kQuestionWords) <= kLongestKeyword && Longest(kHowMuch) <= kLongestKeyword &&
              Longest(kQuestionContractions) <= kLongestKeyword);

// What a word is to the rules: the lists it is on, as bits.
enum KeywordBit : std::uint32_t {
    NumberWord = 1u << 0,
    InvertingVerb = 1u << 1,
    DoVerb = 1u << 2,
    Person = 1u << 3,
    SubjectVerb = 1u << 4,
    Subject = 1u << 5,
    QuestionWord = 1u << 6,
    HowMuch = 1u << 7,
    QuestionContraction = 1u << 8,
    WordThe = 1u << 9,
    WordTop = 1u << 10,
    WordHow = 1u << 11,
    WordTo = 1u << 12,
    WordDo = 1u << 13,
    WordNot = 1u << 14,
    WordDont = 1u << 15,
    WordNever = 1u << 16,
};
constexpr std::uint32_t QuestionVerb = InvertingVerb | DoVerb | SubjectVerb;

// Every word of the lists with its bits, in an open-addressing table of ASCII words, so that a
// word's lists take one look-up instead of a search of each list.
class KeywordTable {
public:
    KeywordTable()
    {
        const auto addAll = [this](const auto &list, std::uint32_t bit) {
            for (const std::u16string_view w : list)
                add(w, bit);
        };
        addAll(kNumberWords, NumberWord);
        addAll(kInvertingVerbs, InvertingVerb);
        addAll(kDoVerbs, DoVerb);
        addAll(kPersons, Person);
        addAll(kSubjectVerbs, SubjectVerb);
        addAll(kSubjects, Subject);
        addAll(kQuestionWords, QuestionWord);
        addAll(kHowMuch, HowMuch);
        addAll(kQuestionContractions, QuestionContraction);
        add(u"the", WordThe);
        add(u"top", WordTop);
        add(u"how", WordHow);
        add(u"to", WordTo);
        add(u"do", WordDo);
        add(u"not", WordNot);
        add(u"don't", WordDont);
        add(u"never", WordNever);
    }

    // The bits of word, a typographic apostrophe read as a plain one ("don’t" is "don't"); 0 for
    // a word on no list.
    std::uint32_t bits(TextView word) const
    {
        if (word.empty() || word.size() > longest_)
            return 0;
        std::array<char16_t, kLongestKeyword> plain;
        std::uint32_t h = kHashStart;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char16_t c = word[i];
            if (c == 0x2019)
                c = u'\'';
            else if (c >= 0x80)
                return 0;
            plain[i] = c;
            h = Step(h, c);
        }
        const TextView w(plain.data(), word.size());
        for (std::size_t i = Slot(h);; i = (i + 1) % kSlots) {
            const Entry &e = slots_[i];
            if (e.word.empty())
                return 0;
            if (e.word == w)
                return e.bits;
        }
    }

private:
    struct Entry {
        TextView word;
        std::uint32_t bits = 0;
    };
    static constexpr std::size_t kSlots = 256; // well over twice the words of the lists
    static constexpr std::uint32_t kHashStart = 2166136261u;
    static constexpr std::uint32_t Step(std::uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }
    static std::size_t Slot(std::uint32_t h) { return (h * 0x9E3779B1u) >> 24; }

    void add(TextView word, std::uint32_t bit)
    {
        std::uint32_t h = kHashStart;
        for (const char16_t c : word)
            h = Step(h, c);
        std::size_t i = Slot(h);
        while (!slots_[i].word.empty() && slots_[i].word != word)
            i = (i + 1) % kSlots;
        slots_[i].word = word;
        slots_[i].bits |= bit;
        longest_ = std::max(longest_, word.size());
    }

    std::array<Entry, kSlots> slots_{};
    std::size_t longest_ = 0;
};

const KeywordTable &Keywords()
{
    static const KeywordTable table;
    return table;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A count as typed: digits, thousands commas between them, perhaps a final "+"; a trailing ":",
// "." or "," is punctuation. Four digits from 1900 to 2099 are a year, not a count.
bool IsCount(TextView typed, std::uint32_t bits)
{
    if (bits & NumberWord)
        return true;
    while (!typed.empty() && (typed.back() == u':' || typed.back() == u'.' || typed.back() == u','))
        typed.remove_suffix(1);
    if (!typed.empty() && typed.back() == u'+')
        typed.remove_suffix(1);
    if (typed.empty() || !IsDigit(typed.front()) || !IsDigit(typed.back()))
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!IsDigit(typed[i]) && !(typed[i] == u',' && IsDigit(typed[i - 1]) && IsDigit(typed[i + 1])))
            return false;
    if (typed.size() == 4 && (typed.substr(0, 2) == u"19" || typed.substr(0, 2) == u"20"))
        return false;
    return true;
}

// The rules over the first words, each given by its bits (n of them, at most three).
bool OpensList(std::span<const TextView> typed, const std::uint32_t *bits, std::size_t n)
{
    std::size_t i = 0;
    if (i < n && (bits[i] & WordThe))
        ++i;
    if (i < n && (bits[i] & WordTop))
        ++i;
    return i < n && IsCount(typed[i], bits[i]);
}

bool HasHowTo(std::span<const TextView> words)
{
    const auto is = [](TextView w, std::u16string_view k) { return w.size() == k.size() && w == k; };
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (is(words[i], u"how") && is(words[i + 1], u"to"))
            return true;
    return false;
}

bool OpensQuestion(TextView title, const std::uint32_t *bits, std::size_t n)
{
    if (!title.empty() && (title.back() == u'?' || title.back() == 0xFF1F))
        return true;
    if (n == 0)
        return false;
    const std::uint32_t first = bits[0];
    const std::uint32_t second = n > 1 ? bits[1] : 0;
    if (first & QuestionContraction)
        return true;
    if (first & InvertingVerb)
        return n > 1;
    if (first & DoVerb)
        return (second & Person) != 0;
    if (first & SubjectVerb)
        return (second & Subject) != 0;
    if (first & QuestionWord) {
        std::size_t next = 1;
        if ((first & WordHow) && (second & HowMuch))
            next = 2;
        return next < n && (bits[next] & QuestionVerb) != 0;
    }
    return false;
}

bool OpensCommand(std::span<const TextView> words, const std::uint32_t *bits, std::size_t n,
                  const PosLexiconIndex &lexicon, const KnownPosEntry *known)
{
    if (n == 0)
        return false;
    if ((bits[0] & (WordDont | WordNever)) || ((bits[0] & WordDo) && n > 1 && (bits[1] & WordNot)))
        return true;
    // The lexicon is asked for the first word with typographic apostrophes made plain.
    TextView first = words[0];
    Text plain;
    if (first.find(char16_t(0x2019)) != TextView::npos) {
        plain = Text(first);
        std::replace(plain.begin(), plain.end(), char16_t(0x2019), u'\'');
        first = plain;
    }
    const std::optional<PosEntry> entry = known && known->word == first ? known->entry : lexicon.find(first);
    return entry && (entry->firstTag == PosTag::VB || entry->firstTag == PosTag::VBP);
}

} // namespace

std::string_view HeadlineTypeName(HeadlineType type)
{
    switch (type) {
    case HeadlineType::List:
        return "list";
    case HeadlineType::HowTo:
        return "how-to";
    case HeadlineType::Question:
        return "question";
    case HeadlineType::Command:
        return "command";
    case HeadlineType::Statement:
        break;
    }
    return "statement";
}

namespace {

HeadlineType Classify(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                      const PosLexiconIndex &lexicon, const KnownPosEntry *known,
                      HeadlineType last = HeadlineType::Command)
{
    // The rules look at the first three words at most.
    constexpr std::size_t kLookedAt = 3;
    const std::size_t n = std::min(words.size(), kLookedAt);
    std::array<std::uint32_t, kLookedAt> bits{};
    const KeywordTable &keywords = Keywords();
    // Every rule reads the second and third words' bits only after a first word on a list: a title
    // of another first word needs one look-up.
    if (n > 0)
        bits[0] = keywords.bits(words[0]);
    if (bits[0] != 0)
        for (std::size_t i = 1; i < n; ++i)
            bits[i] = keywords.bits(words[i]);
    // The rules in their order, those after last left out.
    if (OpensList(typed, bits.data(), n))
        return HeadlineType::List;
    if (last == HeadlineType::List)
        return HeadlineType::Statement;
    if (HasHowTo(words))
        return HeadlineType::HowTo;
    if (last == HeadlineType::HowTo)
        return HeadlineType::Statement;
    if (OpensQuestion(title, bits.data(), n))
        return HeadlineType::Question;
    if (last == HeadlineType::Question)
        return HeadlineType::Statement;
    if (OpensCommand(words, bits.data(), n, lexicon, known))
        return HeadlineType::Command;
    return HeadlineType::Statement;
}

} // namespace

HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon)
{
    return Classify(title, typed, words, lexicon, nullptr);
}

HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon, const KnownPosEntry &known)
{
    return Classify(title, typed, words, lexicon, &known);
}

HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon, const KnownPosEntry &known, HeadlineType last)
{
    return Classify(title, typed, words, lexicon, &known, last);
}

} // namespace quillora
