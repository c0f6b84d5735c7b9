/*
 * Decides a headline's type by testing its opening words against word lists in a fixed order:
 * list, how-to, question, command, then statement for the rest. ClassifyHeadline first makes the
 * apostrophes of up to three opening words plain and hands that short span to the helpers. Only
 * the how-to test scans every word, and only the count test looks at the words as typed.
 */
#include "reference/HeadlineTypeReference.h"

#include "analysis/HeadlineWords.h"

#include <algorithm>
#include <array>

namespace quillora::reference {
namespace {

template <std::size_t N> bool IsOneOf(TextView word, const std::u16string_view (&list)[N])
{
    // The whole word must match, case included.
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A count as typed: digits, thousands commas between them, perhaps a final "+"; a trailing ":",
// "." or "," is punctuation. Four digits from 1900 to 2099 are a year, not a count.
bool IsCount(TextView typed, TextView word)
{
    if (IsOneOf(word, kNumberWords))
        return true;
    // Punctuation goes before the plus sign: "10,000+:" becomes "10,000+" and then "10,000".
    while (!typed.empty() && (typed.back() == u':' || typed.back() == u'.' || typed.back() == u','))
        typed.remove_suffix(1);
    if (!typed.empty() && typed.back() == u'+')
        typed.remove_suffix(1);
    // A digit at both ends also keeps typed[i - 1] and typed[i + 1] below within bounds, because a
    // comma can then only stand inside.
    if (typed.empty() || !IsDigit(typed.front()) || !IsDigit(typed.back()))
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!IsDigit(typed[i]) && !(typed[i] == u',' && IsDigit(typed[i - 1]) && IsDigit(typed[i + 1])))
            return false;
    // "2024" is refused, and so is "2024+", whose plus is already gone; "2,024" has five
    // characters and stays a count.
    if (typed.size() == 4 && (typed.substr(0, 2) == u"19" || typed.substr(0, 2) == u"20"))
        return false;
    return true;
}

// Skips an optional "the" and then an optional "top", so the count stands at index 0, 1 or 2, as
// in "the top 10". The same index is used in both spans, so typed must run parallel to words and
// be at least as long.
bool OpensList(std::span<const TextView> typed, std::span<const TextView> words)
{
    std::size_t i = 0;
    if (i < words.size() && words[i] == u"the")
        ++i;
    if (i < words.size() && words[i] == u"top")
        ++i;
    return i < words.size() && IsCount(typed[i], words[i]);
}

bool HasHowTo(std::span<const TextView> words)
{
    // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for no words.
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == u"how" && words[i + 1] == u"to")
            return true;
    return false;
}

bool IsQuestionVerb(TextView w)
{
    return IsOneOf(w, kInvertingVerbs) || IsOneOf(w, kDoVerbs) || IsOneOf(w, kSubjectVerbs);
}

bool OpensQuestion(TextView title, std::span<const TextView> words)
{
    // 0xFF1F is the full-width question mark. The mark alone decides, whatever the words are.
    if (!title.empty() && (title.back() == u'?' || title.back() == 0xFF1F))
        return true;
    if (words.empty())
        return false;
    const TextView first = words[0];
    // Stays empty for a one-word title, so the lookups below never read past the span.
    const TextView second = words.size() > 1 ? words[1] : TextView();
    if (IsOneOf(first, kQuestionContractions))
        return true;
    if (IsOneOf(first, kInvertingVerbs))
        return words.size() > 1;
    if (IsOneOf(first, kDoVerbs))
        return IsOneOf(second, kPersons);
    if (IsOneOf(first, kSubjectVerbs))
        return IsOneOf(second, kSubjects);
    // The verb is expected at index 1, or at index 2 when "how" is followed by a word of kHowMuch;
    // index 2 is the last one the caller's three-word opening can hold.
    if (IsOneOf(first, kQuestionWords)) {
        std::size_t next = 1;
        if (first == u"how" && IsOneOf(second, kHowMuch))
            next = 2;
        return next < words.size() && IsQuestionVerb(words[next]);
    }
    return false;
}

bool OpensCommand(std::span<const TextView> words, const PosLexiconIndex &lexicon)
{
    if (words.empty())
        return false;
    if (words[0] == u"don't" || words[0] == u"never" || (words[0] == u"do" && words.size() > 1 && words[1] == u"not"))
        return true;
    // Only the first tag of the entry counts, and a word the lexicon lacks is no command.
    const std::optional<PosEntry> entry = lexicon.find(words[0]);
    return entry && (entry->firstTag == PosTag::VB || entry->firstTag == PosTag::VBP);
}

} // namespace

HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon)
{
    // The first words with typographic apostrophes made plain ("don’t" is "don't").
    constexpr std::size_t kLookedAt = 3;
    // Owns the rewritten words that first points into, so it must live as long as the opening span
    // is used.
    std::array<Text, kLookedAt> plain;
    std::array<TextView, kLookedAt> first;
    const std::size_t n = std::min(words.size(), kLookedAt);
    for (std::size_t i = 0; i < n; ++i) {
        first[i] = words[i];
        if (words[i].find(char16_t(0x2019)) != TextView::npos) {
            plain[i] = Text(words[i]);
            std::replace(plain[i].begin(), plain[i].end(), char16_t(0x2019), u'\'');
            first[i] = plain[i];
        }
    }
    const std::span<const TextView> opening(first.data(), n);
    // The order settles overlaps: "Top 10 tips?" is a list although it ends in a question mark,
    // and a title with "how to" is never tested as a question.
    if (OpensList(typed, opening))
        return HeadlineType::List;
    if (HasHowTo(words))
        return HeadlineType::HowTo;
    if (OpensQuestion(title, opening))
        return HeadlineType::Question;
    if (OpensCommand(opening, lexicon))
        return HeadlineType::Command;
    return HeadlineType::Statement;
}

} // namespace quillora::reference
