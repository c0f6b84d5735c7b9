#include "analysis/HeadlineType.h"

#include "analysis/HeadlineWords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace quillora {
namespace {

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

// A word of the lists as a number: five bits a code, a–z as 1 to 26 and the apostrophe (plain or
// typographic: "don’t" is "don't") as 27, so that two words have the same key exactly when they
// are the same word. The longest word of the lists fits in 45 bits.
constexpr std::size_t kLongestKeyword = 9;
constexpr std::uint32_t kCodeBits = 5;
constexpr std::uint32_t kApostropheCode = 27;
static_assert(kLongestKeyword * kCodeBits < 64);

// A code's place in a key; 0 for a code no word of the lists holds.
constexpr std::uint32_t KeyCode(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return std::uint32_t(c - u'a') + 1;
    if (c == u'\'' || c == 0x2019)
        return kApostropheCode;
    return 0;
}

// Every word of the lists with its bits, in an open-addressing table of keys; and the length,
// first letter and last letter of each, which turn away most words on no list before they are
// read further.
class KeywordTable {
public:
    constexpr KeywordTable()
    {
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

    // False for most words on no list, and for none on one: those of a length, first letter and
    // last letter that no word of the lists has together.
    bool mayHold(TextView word) const
    {
        const std::size_t n = word.size();
        if (n - 1 >= kLongestKeyword)
            return false;
        const std::uint32_t first = std::uint32_t(word[0]) - u'a';
        const std::uint32_t last = std::uint32_t(word[n - 1]) - u'a';
        // Both below 32 (the letters are below 26, the other places hold no bits).
        return (first | last) < 32 && (lastLetters_[n * 32 + first] >> last & 1) != 0;
    }

    // The bits of word; 0 for a word on no list.
    std::uint32_t of(TextView word) const { return mayHold(word) ? lookUp(word) : 0; }

    // The same for a word that may hold bits.
    [[gnu::noinline]] std::uint32_t lookUp(TextView word) const
    {
        std::uint64_t key = 0;
        for (const char16_t c : word) {
            const std::uint32_t code = KeyCode(c);
            if (code == 0)
                return 0;
            key = key << kCodeBits | code;
        }
        for (std::size_t i = Slot(key);; i = (i + 1) % kSlots) {
            if (keys_[i] == key)
                return bits_[i];
            if (keys_[i] == 0)
                return 0;
        }
    }

private:
    static constexpr std::size_t kSlots = 256; // over twice the words of the lists
    static constexpr std::size_t Slot(std::uint64_t key) { return std::size_t((key * 0x9E3779B97F4A7C15u) >> 56); }

    constexpr void addAll(std::span<const std::u16string_view> list, std::uint32_t bit)
    {
        for (const std::u16string_view w : list)
            add(w, bit);
    }
    constexpr void add(std::u16string_view word, std::uint32_t bit)
    {
        std::uint64_t key = 0;
        for (const char16_t c : word)
            key = key << kCodeBits | KeyCode(c);
        std::size_t i = Slot(key);
        while (keys_[i] != 0 && keys_[i] != key)
            i = (i + 1) % kSlots;
        keys_[i] = key;
        bits_[i] |= bit;
        lastLetters_[word.size() * 32 + std::size_t(word[0] - u'a')] |= 1u << (word.back() - u'a');
    }

    std::array<std::uint64_t, kSlots> keys_{}; // 0 for an empty slot
    std::array<std::uint32_t, kSlots> bits_{};
    // By length and first letter (length * 32 + letter - 'a'), the last letters (bit letter - 'a').
    std::array<std::uint32_t, (kLongestKeyword + 1) * 32> lastLetters_{};
};

// Every word of the lists is 1 to kLongestKeyword codes of a–z and the apostrophe, starting and
// ending with a letter: what the key and the letter test rely on.
template <std::size_t N> constexpr bool Packable(const std::u16string_view (&list)[N])
{
    const auto letter = [](char16_t c) { return c >= u'a' && c <= u'z'; };
    for (const std::u16string_view w : list) {
        if (w.empty() || w.size() > kLongestKeyword || !letter(w.front()) || !letter(w.back()))
            return false;
        for (const char16_t c : w)
            if (!letter(c) && c != u'\'')
                return false;
    }
    return true;
}
static_assert(Packable(kNumberWords) && Packable(kInvertingVerbs) && Packable(kDoVerbs) && Packable(kPersons) &&
              Packable(kSubjectVerbs) && Packable(kSubjects) && Packable(kQuestionWords) && Packable(kHowMuch) &&
              Packable(kQuestionContractions));

constexpr KeywordTable kKeywords;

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
    // Stripping the end leaves the first code, which must be a digit, unless nothing is left.
    if (typed.empty() || !IsDigit(typed.front()))
        return false;
    while (!typed.empty() && (typed.back() == u':' || typed.back() == u'.' || typed.back() == u','))
        typed.remove_suffix(1);
    if (!typed.empty() && typed.back() == u'+')
        typed.remove_suffix(1);
    if (typed.empty() || !IsDigit(typed.back()))
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!IsDigit(typed[i]) && !(typed[i] == u',' && IsDigit(typed[i - 1]) && IsDigit(typed[i + 1])))
            return false;
    if (typed.size() == 4 && (typed.substr(0, 2) == u"19" || typed.substr(0, 2) == u"20"))
        return false;
    return true;
}

// The bits of a title's first words (three at most, the rules look no further), each looked up
// when a rule first reads it; the first word's given.
class OpeningBits {
public:
    OpeningBits(std::span<const TextView> words, std::uint32_t first)
        : words_(words), size_(std::min(words.size(), kLookedAt))
    {
        bits_[0] = first;
    }

    std::size_t size() const { return size_; }

    // The bits of word i, below size().
    std::uint32_t operator[](std::size_t i)
    {
        if ((found_ >> i & 1) == 0) {
            bits_[i] = kKeywords.of(words_[i]);
            found_ |= 1u << i;
        }
        return bits_[i];
    }

private:
    static constexpr std::size_t kLookedAt = 3;
    std::span<const TextView> words_;
    std::size_t size_;
    std::array<std::uint32_t, kLookedAt> bits_{};
    std::uint32_t found_ = 1; // a bit for each word looked up
};

bool OpensList(std::span<const TextView> typed, OpeningBits &bits)
{
    const std::size_t n = bits.size();
    std::size_t i = 0;
    if (i < n && (bits[i] & WordThe))
        ++i;
    if (i < n && (bits[i] & WordTop))
        ++i;
    return i < n && IsCount(typed[i], bits[i]);
}

// Whether the word at to is "to" after "how".
bool IsHowTo(const TextView *to)
{
    const TextView how = to[-1];
    return to->size() == 2 && (*to)[0] == u't' && (*to)[1] == u'o' && how.size() == 3 && how[0] == u'h' &&
           how[1] == u'o' && how[2] == u'w';
}

[[gnu::noinline]] bool HasHowTo(std::span<const TextView> words)
{
    for (std::size_t i = 1; i < words.size(); ++i)
        if (IsHowTo(words.data() + i))
            return true;
    return false;
}

// Whether a word after the first is two codes long, as "to" is: the sizes are read four at a time
// (the last four overlapping those before when the words are no multiple of four).
[[gnu::always_inline]] inline bool HasTwoCodeWordAfterFirst(std::span<const TextView> words)
{
    const auto twoLong = [](const TextView *w) {
        return w[0].size() == 2 || w[1].size() == 2 || w[2].size() == 2 || w[3].size() == 2;
    };
    const std::size_t n = words.size();
    const TextView *w = words.data();
    if (n < 5) {
        for (std::size_t i = 1; i < n; ++i)
            if (w[i].size() == 2)
                return true;
        return false;
    }
    const TextView *const lastFour = w + n - 4;
    for (++w; w < lastFour; w += 4)
        if (twoLong(w))
            return true;
    return twoLong(lastFour);
}

bool EndsWithQuestionMark(TextView title)
{
    return !title.empty() && (title.back() == u'?' || title.back() == 0xFF1F);
}

bool OpensQuestion(TextView title, OpeningBits &bits)
{
    if (EndsWithQuestionMark(title))
        return true;
    const std::size_t n = bits.size();
    if (n == 0)
        return false;
    const std::uint32_t first = bits[0];
    if (first & QuestionContraction)
        return true;
    if (first & InvertingVerb)
        return n > 1;
    if (first & DoVerb)
        return n > 1 && (bits[1] & Person) != 0;
    if (first & SubjectVerb)
        return n > 1 && (bits[1] & Subject) != 0;
    if (first & QuestionWord) {
        std::size_t next = 1;
        if ((first & WordHow) && n > 1 && (bits[1] & HowMuch))
            next = 2;
        return next < n && (bits[next] & QuestionVerb) != 0;
    }
    return false;
}

std::uint64_t Load4(const char16_t *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether a and b are the same word of ASCII codes alone, compared four codes at a time: the first
// four, any between, and the last four (overlapping the others when the word is no multiple of 4).
inline bool SameAsciiWord(TextView a, TextView b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    std::uint64_t differ = 0;
    std::uint64_t codes = 0;
    if (n >= 4) {
        const std::uint64_t first = Load4(a.data());
        const std::uint64_t last = Load4(a.data() + n - 4);
        differ = (first ^ Load4(b.data())) | (last ^ Load4(b.data() + n - 4));
        codes = first | last;
        for (std::size_t i = 4; i + 4 < n; i += 4) {
            const std::uint64_t x = Load4(a.data() + i);
            differ |= x ^ Load4(b.data() + i);
            codes |= x;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            differ |= std::uint64_t(a[i] ^ b[i]);
            codes |= a[i];
        }
    }
    return differ == 0 && (codes & 0xFF80FF80FF80FF80u) == 0;
}

// Whether the lexicon's first tag of the first word, asked with typographic apostrophes made
// plain, is VB or VBP.
bool IsBaseVerb(const std::optional<PosEntry> &entry)
{
    return entry && (entry->firstTag == PosTag::VB || entry->firstTag == PosTag::VBP);
}

bool IsBaseVerbLookedUp(TextView first, const PosLexiconIndex &lexicon, const KnownPosEntry *known)
{
    constexpr std::size_t kShort = 32;
    std::array<char16_t, kShort> buffer;
    Text spill;
    if (first.find(char16_t(0x2019)) != TextView::npos) {
        char16_t *plain = buffer.data();
        if (first.size() > kShort) {
            spill.assign(first);
            plain = spill.data();
        } else {
            std::copy(first.begin(), first.end(), plain);
        }
        std::replace(plain, plain + first.size(), char16_t(0x2019), u'\'');
        first = TextView(plain, first.size());
    }
    return IsBaseVerb(known && known->word == first ? known->entry : lexicon.find(first));
}

// The same, the known entry taken without more ado when the word is it: an ASCII word holds no
// typographic apostrophe.
bool IsFirstWordBaseVerb(TextView first, const PosLexiconIndex &lexicon, const KnownPosEntry *known)
{
    if (known && SameAsciiWord(first, known->word))
        return IsBaseVerb(known->entry);
    return IsBaseVerbLookedUp(first, lexicon, known);
}

bool OpensCommand(std::span<const TextView> words, OpeningBits &bits, const PosLexiconIndex &lexicon,
                  const KnownPosEntry *known)
{
    const std::size_t n = bits.size();
    if (n == 0)
        return false;
    if ((bits[0] & (WordDont | WordNever)) || ((bits[0] & WordDo) && n > 1 && (bits[1] & WordNot)))
        return true;
    return IsFirstWordBaseVerb(words[0], lexicon, known);
}

// The rules in their order, those after last left out, for any title; firstBits are the first
// word's bits (0 when there is none).
[[gnu::noinline]] HeadlineType ClassifyByRules(TextView title, std::span<const TextView> typed,
                                               std::span<const TextView> words, const PosLexiconIndex &lexicon,
                                               const KnownPosEntry *known, HeadlineType last, std::uint32_t firstBits)
{
    OpeningBits bits(words, firstBits);
    if (OpensList(typed, bits))
        return HeadlineType::List;
    if (last == HeadlineType::List)
        return HeadlineType::Statement;
    if (HasTwoCodeWordAfterFirst(words) && HasHowTo(words))
        return HeadlineType::HowTo;
    if (last == HeadlineType::HowTo)
        return HeadlineType::Statement;
    if (OpensQuestion(title, bits))
        return HeadlineType::Question;
    if (last == HeadlineType::Question)
        return HeadlineType::Statement;
    if (OpensCommand(words, bits, lexicon, known))
        return HeadlineType::Command;
    return HeadlineType::Statement;
}

// The same for most titles, whose first word is on no list and no digit (as typed it begins
// with the same code when that is a digit): no list then, and no question or command but by the
// question mark and the first word's entry; "to" is looked for only when a word after the first
// is two codes long. The other titles go the whole way, in a call that takes the place of this
// one.
HeadlineType Classify(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                      const PosLexiconIndex &lexicon, const KnownPosEntry *known,
                      HeadlineType last = HeadlineType::Command)
{
    // A first word that begins with a digit is on no list.
    if (words.empty() || words[0].empty() || IsDigit(words[0][0]))
        return ClassifyByRules(title, typed, words, lexicon, known, last, 0);
    if (kKeywords.mayHold(words[0]))
        if (const std::uint32_t firstBits = kKeywords.lookUp(words[0]); firstBits != 0)
            return ClassifyByRules(title, typed, words, lexicon, known, last, firstBits);
    if (last == HeadlineType::List)
        return HeadlineType::Statement;
    if (HasTwoCodeWordAfterFirst(words) && HasHowTo(words))
        return HeadlineType::HowTo;
    if (last == HeadlineType::HowTo)
        return HeadlineType::Statement;
    if (EndsWithQuestionMark(title))
        return HeadlineType::Question;
    if (last == HeadlineType::Question)
        return HeadlineType::Statement;
    if (known && SameAsciiWord(words[0], known->word))
        return IsBaseVerb(known->entry) ? HeadlineType::Command : HeadlineType::Statement;
    return ClassifyByRules(title, typed, words, lexicon, known, last, 0);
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
