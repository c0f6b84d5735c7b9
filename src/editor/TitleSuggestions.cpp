#include "editor/TitleSuggestions.h"

#include "analysis/PosTagger.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleAnalysis.h"
#include "common/Codecs.h"
#include "common/NumberFormat.h"
#include "editor/Thesaurus.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace quillora {
namespace {

// Single edits that take part in pairs: the best-scoring ones, so pairs stay few.
constexpr std::size_t PairedSingles = 24;
// Share of the candidates left for single edits; the rest is for pairs.
constexpr std::size_t SingleCandidates = MaxSuggestionCandidates * 3 / 4;
// Insertions tried before one word at least, however many words the title has.
constexpr std::size_t MinInsertionsPerWord = 4;

// The ideal bands of the length scorer: 6 to 7 words, 53 to 55 characters.
constexpr std::size_t IdealWordsLow = 6, IdealWordsHigh = 7;
constexpr std::size_t IdealCharsLow = 53, IdealCharsHigh = 55;

constexpr std::array<std::u16string_view, 4> FillerWords = {u"very", u"really", u"just", u"actually"};
// Words after which a word is a verb whatever its first tag ("to free", "you can free").
constexpr std::array<std::u16string_view, 15> VerbCues = {u"to",  u"can",   u"will",  u"should", u"must",
                                                          u"may", u"might", u"could", u"would",  u"i",
                                                          u"you", u"we",    u"they",  u"don't",  u"never"};
// Words after which a noun phrase begins, so an adjective fits between them and the noun.
constexpr std::array<std::u16string_view, 19> Determiners = {
    u"a",    u"an",    u"the",   u"your",  u"my",  u"our",  u"their", u"his",  u"her", u"its",
    u"this", u"these", u"those", u"every", u"any", u"some", u"no",    u"each", u"one"};

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
char16_t AsciiUpperChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

enum class WordClass : std::uint8_t { None, Noun, Verb, Adjective, Adverb };

std::u16string_view ThesaurusType(WordClass c)
{
    switch (c) {
    case WordClass::Noun:
        return u"noun";
    case WordClass::Verb:
        return u"verb";
    case WordClass::Adjective:
        return u"adj";
    case WordClass::Adverb:
        return u"adv";
    case WordClass::None:
        break;
    }
    return {};
}

// How a word is written, so that a word put in its place is written alike.
enum class Capitals : std::uint8_t { Lower, Initial, Upper, Other };

Capitals CapitalsOf(TextView core)
{
    bool anyUpper = false, allUpper = true, restLower = true;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const bool upper = IsUpper(core[i]);
        anyUpper = anyUpper || upper;
        allUpper = allUpper && upper;
        if (i > 0 && upper)
            restLower = false;
    }
    if (!anyUpper)
        return Capitals::Lower;
    if (allUpper && core.size() > 1)
        return Capitals::Upper;
    if (IsUpper(core[0]) && restLower)
        return Capitals::Initial;
    return Capitals::Other;
}

// word (lower case) written in the style: initials go on every word of a phrase.
Text InStyle(TextView word, Capitals style)
{
    Text out(word);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (style == Capitals::Upper || (style == Capitals::Initial && (i == 0 || out[i - 1] == u' ')))
            out[i] = AsciiUpperChar(out[i]);
    }
    return out;
}

// One space-separated token of the title: an ASCII-letter core between what stands before and
// after it ("(Free," -> "(", "Free", ","), its tag when the tagger's word for it is the core.
struct Token {
    TextView text;
    std::size_t coreBegin = 0, coreLength = 0;
    WordClass wordClass = WordClass::None;
    bool isVerb = false;
    bool lettersOnly = false; // the core is the whole token and letters only
    TextView core() const { return text.substr(coreBegin, coreLength); }
};

enum class EditKind : std::uint8_t { Replace, Insert, Drop, JoinSpaces };

struct Edit {
    EditKind kind = EditKind::Replace;
    std::uint32_t token = 0; // the token replaced, dropped, or inserted before
    Text word;               // the replacement or the inserted word, as written
};

struct Candidate {
    std::array<std::uint32_t, 2> edits{}; // indexes into the single edits
    std::uint8_t editCount = 0;
    Text title;
    Extended score = 0;
    Extended sentiment = 0; // the sentiment value
    std::size_t words = 0, chars = 0;
};

void SplitTokens(TextView title, std::vector<Token> &tokens)
{
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = std::min(title.find(u' ', begin), title.size());
        Token t;
        t.text = title.substr(begin, end - begin);
        std::size_t first = 0;
        while (first < t.text.size() && !IsAsciiLetter(t.text[first]))
            ++first;
        std::size_t last = t.text.size();
        while (last > first && !IsAsciiLetter(t.text[last - 1]))
            --last;
        bool letters = first < last;
        for (std::size_t i = first; i < last && letters; ++i)
            letters = IsAsciiLetter(t.text[i]);
        if (letters) {
            t.coreBegin = first;
            t.coreLength = last - first;
        }
        t.lettersOnly = letters && first == 0 && last == t.text.size();
        tokens.push_back(t);
        if (end == title.size())
            break;
        begin = end + 1;
    }
}

// The words the tagger makes of one token.
std::size_t TaggerWordsOf(TextView token)
{
    const Text cleaned = MySpecialClean(token, false);
    if (cleaned.empty())
        return 0;
    return CountChar(cleaned, u' ') + 1;
}

// Gives each token whose core is one tagger word the class of its tag. Tokens keep no class when
// the title's words cannot be matched to its tokens (mark-up across spaces, character references).
void ClassifyTokens(TextView title, const PosLexiconIndex &lexicon, std::vector<Token> &tokens)
{
    // Headline capitals make the tagger take words for names ("Free" as NNP): the classes come
    // from the title in lower case.
    std::vector<TaggedWord> tagged;
    TagTitle(AsciiLower(title), lexicon, tagged);
    std::vector<std::size_t> counts(tokens.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        total += counts[i] = TaggerWordsOf(tokens[i].text);
    if (total != tagged.size())
        return;
    std::size_t at = 0;
    for (std::size_t i = 0; i < tokens.size(); at += counts[i], ++i) {
        Token &t = tokens[i];
        if (counts[i] != 1 || t.coreLength == 0 || tagged[at].word != AsciiLower(t.core()))
            continue;
        // The tagger takes a word by its first tag in most places; after a modal, "to" or a
        // subject pronoun the word is a verb ("how to free your mind").
        if (i > 0 && tokens[i - 1].lettersOnly) {
            const Text before = AsciiLower(tokens[i - 1].text);
            if (std::find(VerbCues.begin(), VerbCues.end(), std::u16string_view(before)) != VerbCues.end()) {
                t.wordClass = WordClass::Verb;
                t.isVerb = true;
                continue;
            }
        }
        switch (tagged[at].letter) {
        case u'v':
            t.wordClass = WordClass::Verb;
            t.isVerb = true;
            break;
        case u'a':
            t.wordClass = WordClass::Adjective;
            break;
        case u'r':
            t.wordClass = WordClass::Adverb;
            break;
        default: {
            // "n" is also the letter of every tag that names no other class (DT, IN, PRP…): a noun
            // is a word whose first tag in the lexicon is a noun's.
            const std::optional<PosEntry> entry = lexicon.find(tagged[at].word);
            if (entry && entry->firstStartsWithN)
                t.wordClass = WordClass::Noun;
        }
        }
    }
}

// The thesaurus word cut before its annotation and trimmed; nothing for antonyms and loose
// relations ("(antonym)", "(generic term)", "(related term)"), which change what a title says.
std::optional<Text> PlainAlternate(const std::string &word)
{
    const std::size_t open = word.find('(');
    if (open != std::string::npos && word.compare(open, std::string::npos, "(similar term)") != 0)
        return std::nullopt;
    Text text = Trim(DecodeUtf8(std::string_view(word).substr(0, open)));
    if (text.empty())
        return std::nullopt;
    for (char16_t c : text)
        if (!IsAsciiLetter(c) && c != u' ' && c != u'-' && c != u'\'')
            return std::nullopt;
    AsciiLowerInPlace(text);
    return text;
}

bool IsFiller(const std::vector<Token> &tokens, std::size_t i)
{
    const Token &t = tokens[i];
    if (!t.lettersOnly)
        return false;
    const Text lower = AsciiLower(t.text);
    if (std::find(FillerWords.begin(), FillerWords.end(), std::u16string_view(lower)) != FillerWords.end())
        return true;
    // "that" after a verb of saying or thinking joins a clause ("proves that money…") and can go;
    // elsewhere it is a pronoun or a determiner the title needs.
    return lower == u"that" && i > 0 && tokens[i - 1].isVerb && i + 1 < tokens.size() && !tokens[i + 1].isVerb;
}

std::size_t BandDistance(std::size_t x, std::size_t low, std::size_t high)
{
    return x < low ? low - x : x > high ? x - high : 0;
}

// True when the counts come nearer their ideal bands and neither moves away from its band.
bool MovesTowardBands(std::size_t words, std::size_t chars, std::size_t newWords, std::size_t newChars)
{
    const std::size_t w = BandDistance(words, IdealWordsLow, IdealWordsHigh);
    const std::size_t c = BandDistance(chars, IdealCharsLow, IdealCharsHigh);
    const std::size_t nw = BandDistance(newWords, IdealWordsLow, IdealWordsHigh);
    const std::size_t nc = BandDistance(newChars, IdealCharsLow, IdealCharsHigh);
    return nw <= w && nc <= c && (nw < w || nc < c);
}

Text EditText(const Edit &e, const std::vector<Token> &tokens)
{
    const auto quoted = [](TextView s) {
        Text q;
        q.reserve(s.size() + 2);
        q += u'\'';
        q += s;
        q += u'\'';
        return q;
    };
    switch (e.kind) {
    case EditKind::Replace: {
        Text text(tokens[e.token].core());
        text += u" \u2192 ";
        text += e.word;
        text += u" (power word)";
        return text;
    }
    case EditKind::Insert:
        return u"added " + quoted(e.word) + u" before " + quoted(tokens[e.token].core());
    case EditKind::Drop:
        return u"dropped " + quoted(tokens[e.token].text);
    case EditKind::JoinSpaces:
        return u"joined doubled spaces";
    }
    return {};
}

// Two edits go together unless they change the same token in the same way or bring in the
// same word twice.
bool Compatible(const Edit &a, const Edit &b)
{
    if (!a.word.empty() && AsciiLower(a.word) == AsciiLower(b.word))
        return false;
    if (a.kind == EditKind::JoinSpaces || b.kind == EditKind::JoinSpaces)
        return a.kind != b.kind;
    if (a.token != b.token)
        return true;
    // An adjective before a noun and a synonym for the noun both keep the noun's place.
    return (a.kind == EditKind::Insert && b.kind == EditKind::Replace) ||
           (a.kind == EditKind::Replace && b.kind == EditKind::Insert);
}

// "a" or "an" as the word after it asks ("an amazing", "a great"), in the article's capitals.
Text ArticleFor(TextView article, TextView next)
{
    const char16_t first = next.empty() ? u'x' : AsciiLowerChar(next[0]);
    const bool vowel = first == u'a' || first == u'e' || first == u'i' || first == u'o' || first == u'u';
    Text out(article.substr(0, 1));
    if (vowel)
        out += IsUpper(article.back()) && article.size() > 1 ? u'N' : u'n';
    return out;
}

bool IsArticle(TextView word)
{
    return word.size() <= 2 && !word.empty() && AsciiLowerChar(word[0]) == u'a' &&
           (word.size() == 1 || AsciiLowerChar(word[1]) == u'n');
}

Text ApplyEdits(const std::vector<Token> &tokens, const Edit *const *edits, std::size_t count)
{
    bool joinSpaces = false;
    for (std::size_t k = 0; k < count; ++k)
        joinSpaces = joinSpaces || edits[k]->kind == EditKind::JoinSpaces;
    Text out;
    const auto put = [&out](TextView piece) {
        if (!out.empty())
            out += u' ';
        out += piece;
    };
    for (std::uint32_t i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        const Edit *replace = nullptr;
        bool drop = false;
        for (std::size_t k = 0; k < count; ++k) {
            const Edit &e = *edits[k];
            if (e.kind == EditKind::JoinSpaces || e.token != i)
                continue;
            if (e.kind == EditKind::Insert)
                put(e.word);
            else if (e.kind == EditKind::Drop)
                drop = true;
            else
                replace = &e;
        }
        if (drop || (joinSpaces && t.text.empty()))
            continue;
        // An article before an inserted or replaced word agrees with its new neighbour.
        if (IsArticle(t.text) && i + 1 < tokens.size() && !replace) {
            const Edit *next = nullptr;
            for (std::size_t k = 0; k < count; ++k) {
                const Edit &e = *edits[k];
                if (e.token == i + 1 && (e.kind == EditKind::Insert || (e.kind == EditKind::Replace && !next)))
                    next = &e;
            }
            if (next) {
                put(ArticleFor(t.text, next->word));
                continue;
            }
        }
        if (replace) {
            Text word(t.text.substr(0, t.coreBegin));
            word += replace->word;
            word += t.text.substr(t.coreBegin + t.coreLength);
            put(word);
        } else if (t.text.empty()) {
            if (!out.empty())
                out += u' '; // the second space of a doubled one
        } else {
            put(t.text);
        }
    }
    return out;
}

// The value a score cell shows (two decimals, as written).
Extended CellValue(TextView cell)
{
    return ParseFixedNumber(cell).value_or(0);
}

class Suggester {
public:
    Suggester(TextView title, const ScorerIndexes &indexes, const ThesaurusIndex &thesaurus,
              const SuggestionWords &words)
        : title_(title), indexes_(indexes), thesaurus_(thesaurus), words_(words)
    {
        SplitTokens(title_, tokens_);
        ClassifyTokens(title_, *indexes_.partOfSpeech, tokens_);
        for (const Token &t : tokens_)
            if (t.coreLength > 0)
                present_.insert(AsciiLower(t.core()));
    }

    TitleSuggestions Run(std::size_t count)
    {
        TitleSuggestions result;
        Score(title_, values_);
        result.originalScore = values_.overall;
        result.originalScoreText = FormatScore00(values_.overall);
        originalCell_ = CellValue(result.originalScoreText);
        originalWords_ = values_.length.words;
        originalChars_ = values_.length.chars;
        originalSentiment_ = values_.sentiment.value;
        if (title_.empty() || count == 0)
            return result;

        FindSingleEdits();
        std::vector<Candidate> candidates;
        for (std::uint32_t k = 0; k < edits_.size(); ++k) {
            const Edit *e = &edits_[k];
            candidates.push_back(Scored(&e, 1, {k, 0}));
        }
        // Filler drops stay only where they bring the counts toward their bands.
        std::erase_if(candidates, [this](const Candidate &c) {
            const EditKind kind = edits_[c.edits[0]].kind;
            return !KeepsSentimentDirection(c) || ((kind == EditKind::Drop || kind == EditKind::JoinSpaces) &&
                                                   !MovesTowardBands(originalWords_, originalChars_, c.words, c.chars));
        });
        AddPairs(candidates);
        std::erase_if(candidates, [this](const Candidate &c) { return !KeepsSentimentDirection(c); });
        Keep(candidates, count, result);
        return result;
    }

private:
    // A rewrite never makes a title more negative: a sentiment-laden power word of a darker tone
    // ("afraid" before "headline") would score, and read wrong.
    // Dropping a filler word may take its tone away, and may.
    bool KeepsSentimentDirection(const Candidate &c) const
    {
        bool adds = false;
        for (std::size_t e = 0; e < c.editCount; ++e)
            adds = adds || edits_[c.edits[e]].kind == EditKind::Replace || edits_[c.edits[e]].kind == EditKind::Insert;
        return !adds || c.sentiment >= originalSentiment_;
    }

    void Score(TextView text, TitleValues &values) const { AnalyzeTitleValues(text, indexes_, values); }

    Candidate Scored(const Edit *const *edits, std::size_t n, std::array<std::uint32_t, 2> ids)
    {
        Candidate c;
        c.edits = ids;
        c.editCount = std::uint8_t(n);
        c.title = ApplyEdits(tokens_, edits, n);
        Score(c.title, values_);
        c.score = values_.overall;
        c.sentiment = values_.sentiment.value;
        c.words = values_.length.words;
        c.chars = values_.length.chars;
        return c;
    }

    void FindSingleEdits()
    {
        if (title_.find(u"  ") != TextView::npos)
            edits_.push_back(Edit{EditKind::JoinSpaces, 0, {}});
        for (std::uint32_t i = 0; i < tokens_.size(); ++i)
            if (IsFiller(tokens_, i))
                edits_.push_back(Edit{EditKind::Drop, i, {}});
        for (std::uint32_t i = 0; i < tokens_.size() && edits_.size() < SingleCandidates; ++i)
            AddReplacements(i);
        std::size_t places = 0;
        for (std::uint32_t i = 0; i < tokens_.size(); ++i)
            places += InsertableBefore(i) != nullptr;
        if (places == 0)
            return;
        const std::size_t room = SingleCandidates > edits_.size() ? SingleCandidates - edits_.size() : 0;
        const std::size_t perPlace = std::max(MinInsertionsPerWord, room / places);
        for (std::uint32_t i = 0; i < tokens_.size() && edits_.size() < SingleCandidates; ++i)
            AddInsertions(i, perPlace);
    }

    void AddReplacements(std::uint32_t i)
    {
        const Token &t = tokens_[i];
        const std::u16string_view type = ThesaurusType(t.wordClass);
        const Capitals style = CapitalsOf(t.core());
        if (type.empty() || style == Capitals::Other)
            return;
        const SynonymList list = thesaurus_.Search(t.core(), words_.keys);
        std::unordered_set<Text> seen;
        for (const SynonymRow &row : list.rows) {
            if (!row.powerWord || DecodeUtf8(row.wordType) != type)
                continue;
            std::optional<Text> word = PlainAlternate(row.word);
            if (!word || *word == AsciiLower(t.core()) || !seen.insert(*word).second)
                continue;
            edits_.push_back(Edit{EditKind::Replace, i, InStyle(*word, style)});
            if (edits_.size() >= SingleCandidates)
                return;
        }
    }

    // True where a noun phrase begins before token i: after a determiner or a number.
    bool StartsNounPhrase(std::uint32_t i) const
    {
        if (i == 0)
            return false;
        const Token &before = tokens_[i - 1];
        if (before.text.empty())
            return false;
        if (std::all_of(before.text.begin(), before.text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            return true;
        if (!before.lettersOnly)
            return false;
        const Text lower = AsciiLower(before.text);
        return std::find(Determiners.begin(), Determiners.end(), std::u16string_view(lower)) != Determiners.end();
    }

    // The words that may go before token i: adjectives at the start of a noun phrase, adverbs
    // before a verb that none stands before already.
    const std::vector<Text> *InsertableBefore(std::uint32_t i) const
    {
        const Token &t = tokens_[i];
        if (t.wordClass == WordClass::Noun && StartsNounPhrase(i))
            return &words_.adjectives;
        if (t.isVerb && i > 0 && tokens_[i - 1].wordClass != WordClass::Adverb && !tokens_[i - 1].text.empty())
            return &words_.adverbs;
        return nullptr;
    }

    void AddInsertions(std::uint32_t i, std::size_t perPlace)
    {
        const Token &t = tokens_[i];
        const std::vector<Text> *list = InsertableBefore(i);
        if (!list)
            return;
        Capitals style = CapitalsOf(t.core());
        if (style == Capitals::Other)
            style = Capitals::Lower;
        std::size_t added = 0;
        for (const Text &word : *list) {
            if (added == perPlace || edits_.size() >= SingleCandidates)
                return;
            if (present_.count(word))
                continue;
            edits_.push_back(Edit{EditKind::Insert, i, InStyle(word, style)});
            ++added;
        }
    }

    // Pairs of the best single edits that go together, up to the bound.
    void AddPairs(std::vector<Candidate> &candidates)
    {
        std::vector<std::uint32_t> best;
        for (const Candidate &c : candidates)
            best.push_back(c.edits[0]);
        std::vector<Extended> scoreOf(edits_.size());
        for (const Candidate &c : candidates)
            scoreOf[c.edits[0]] = c.score;
        std::stable_sort(best.begin(), best.end(),
                         [&scoreOf](std::uint32_t a, std::uint32_t b) { return scoreOf[a] > scoreOf[b]; });
        if (best.size() > PairedSingles)
            best.resize(PairedSingles);
        std::sort(best.begin(), best.end()); // title order, so a pair's edits read in order
        for (std::size_t a = 0; a < best.size(); ++a) {
            for (std::size_t b = a + 1; b < best.size(); ++b) {
                if (candidates.size() >= MaxSuggestionCandidates)
                    return;
                const Edit *pair[2] = {&edits_[best[a]], &edits_[best[b]]};
                if (Compatible(*pair[0], *pair[1]))
                    candidates.push_back(Scored(pair, 2, {best[a], best[b]}));
            }
        }
    }

    void Keep(std::vector<Candidate> &candidates, std::size_t count, TitleSuggestions &result)
    {
        std::vector<std::size_t> order;
        std::vector<Text> cells(candidates.size());
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            cells[k] = FormatScore00(candidates[k].score);
            if (candidates[k].title != title_ && CellValue(cells[k]) > originalCell_)
                order.push_back(k);
        }
        std::sort(order.begin(), order.end(), [&candidates](std::size_t x, std::size_t y) {
            const Candidate &a = candidates[x], &b = candidates[y];
            if (a.score != b.score)
                return a.score > b.score;
            if (a.editCount != b.editCount)
                return a.editCount < b.editCount;
            return a.title < b.title;
        });
        std::unordered_set<Text> seen;
        for (std::size_t k : order) {
            if (result.suggestions.size() == count)
                break;
            Candidate &c = candidates[k];
            if (!seen.insert(c.title).second)
                continue;
            TitleSuggestion s;
            s.title = std::move(c.title);
            s.score = c.score;
            s.gainText = FormatFixedText(CellValue(cells[k]) - originalCell_, 2);
            s.scoreText = std::move(cells[k]);
            for (std::size_t e = 0; e < c.editCount; ++e)
                s.edits.push_back(EditText(edits_[c.edits[e]], tokens_));
            result.suggestions.push_back(std::move(s));
        }
    }

    Text title_;
    const ScorerIndexes &indexes_;
    const ThesaurusIndex &thesaurus_;
    const SuggestionWords &words_;
    std::vector<Token> tokens_;
    std::unordered_set<Text> present_;
    std::vector<Edit> edits_;
    TitleValues values_;
    Extended originalCell_ = 0;
    std::size_t originalWords_ = 0, originalChars_ = 0;
    Extended originalSentiment_ = 0;
};

} // namespace

SuggestionWords SuggestionWords::Prepare(const std::vector<Text> &entries, const PosLexiconIndex &lexicon)
{
    SuggestionWords words;
    words.keys = PowerWordKeys(entries);
    std::unordered_set<Text> seen;
    for (const Text &entry : entries) {
        Text word = AsciiLower(TrimView(entry));
        if (word.empty() || !std::all_of(word.begin(), word.end(), IsAsciiLetter) || !seen.insert(word).second)
            continue;
        const std::optional<PosEntry> e = lexicon.find(word);
        if (!e)
            continue;
        if (e->firstTag == PosTag::JJ)
            words.adjectives.push_back(std::move(word));
        else if (e->firstTag == PosTag::RB)
            words.adverbs.push_back(std::move(word));
    }
    return words;
}

TitleSuggestions SuggestTitles(TextView title, std::size_t count, const ScorerIndexes &indexes,
                               const ThesaurusIndex &thesaurus, const SuggestionWords &words)
{
    return Suggester(TrimView(title), indexes, thesaurus, words).Run(count);
}

} // namespace quillora
