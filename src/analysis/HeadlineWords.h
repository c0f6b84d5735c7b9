#pragma once
// The words the headline type looks for at a title's start, in lower case.

#include <string_view>

namespace quillora {

inline constexpr std::u16string_view kNumberWords[] = {
    u"one",       u"two",      u"three",    u"four",    u"five",     u"six",      u"seven",   u"eight",
    u"nine",      u"ten",      u"eleven",   u"twelve",  u"thirteen", u"fourteen", u"fifteen", u"sixteen",
    u"seventeen", u"eighteen", u"nineteen", u"twenty",  u"thirty",   u"forty",    u"fifty",   u"sixty",
    u"seventy",   u"eighty",   u"ninety",   u"hundred", u"thousand", u"million",  u"dozen",   u"zero"};

// Verbs that open a question before any word.
inline constexpr std::u16string_view kInvertingVerbs[] = {u"is",   u"are",   u"am",     u"was",   u"were",
                                                          u"can",  u"could", u"should", u"would", u"will",
                                                          u"does", u"did",   u"has",    u"had"};
// Verbs that also open commands ("Do it now", "Have a great day"): a question only before a person.
inline constexpr std::u16string_view kDoVerbs[] = {u"do",      u"have",   u"don't",  u"haven't",
                                                   u"doesn't", u"didn't", u"hasn't", u"hadn't"};
inline constexpr std::u16string_view kPersons[] = {u"i", u"you", u"we", u"they", u"he", u"she"};
// Verbs that open a question before a subject pronoun, "it" or "there".
inline constexpr std::u16string_view kSubjectVerbs[] = {u"may",       u"might",    u"must",    u"shall",   u"isn't",
                                                        u"aren't",    u"wasn't",   u"weren't", u"can't",   u"couldn't",
                                                        u"shouldn't", u"wouldn't", u"won't",   u"mustn't", u"mightn't"};
inline constexpr std::u16string_view kSubjects[] = {u"i", u"you", u"we", u"they", u"he", u"she", u"it", u"there"};
inline constexpr std::u16string_view kQuestionWords[] = {u"who", u"what",  u"when",  u"where", u"why",
                                                         u"how", u"which", u"whose", u"whom"};
inline constexpr std::u16string_view kHowMuch[] = {u"much", u"many", u"long", u"often", u"far"};
inline constexpr std::u16string_view kQuestionContractions[] = {u"what's", u"who's", u"where's", u"when's",
                                                                u"why's",  u"how's", u"which's"};

} // namespace quillora
