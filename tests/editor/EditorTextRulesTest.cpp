/*
 * Checks three rules for text in the editor with tables of named cases: counting characters and
 * words, cutting a bracketed note off a synonym, and putting a word into a title. Each test runs
 * its table through one function, and a failure prints the case's name.
 */
#include "editor/EditorTextRules.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(EditorTextRules, CountsFollowTheSpaceRule)
{
    struct Case {
        const char *name;
        TextView text;
        // UTF-16 units left after trimming both ends, so an emoji outside the basic plane adds
        // two.
        std::size_t chars;
        // One more than the spaces inside the trimmed text, so "best  way" gives 3 and a tab adds
        // none; a text that trims to nothing has 0 words.
        std::size_t words;
    } const cases[] = {
        {"two words", u"best way", 8, 2},
        {"double space is two breaks", u"best  way", 9, 3},
        {"ends trimmed, codes <= 32", u" \t best way \r\n", 8, 2},
        {"tab is no word break", u"best\tway", 8, 1},
        {"empty", u"", 0, 0},
        {"blank", u"  \t ", 0, 0},
        {"surrogate pair counts two", u"a \U0001F600", 4, 2},
    };
    for (const Case &c : cases) {
        const CharsAndWordsCount count = CountCharsAndWords(c.text);
        EXPECT_EQ(count.chars, c.chars) << c.name;
        EXPECT_EQ(count.words, c.words) << c.name;
    }
}

TEST(EditorTextRules, AnnotationIsCutOnlyWhenClosed)
{
    struct Case {
        const char *name;
        TextView word;
        TextView expected;
    } const cases[] = {
        {"annotated", u"city (generic term)", u"city"},
        {"antonym", u"bad (antonym)", u"bad"},
        {"plain word unchanged, spaces too", u" city ", u" city "},
        {"open parenthesis only", u"city (", u"city ("},
        {"closing only keeps the word, trimmed", u" a) b ", u"a) b"},
        {"empty", u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CutAnnotation(c.word), c.expected) << c.name;
}

TEST(EditorTextRules, InsertReplacesTheSelectionWhereItIs)
{
    struct Case {
        const char *name;
        TextView title;
        // A half-open range of offsets: 4 to 8 covers "best" in "the best way ". Reversed bounds
        // mean the same range, an end past the text is clamped to its length, and equal bounds put
        // the word at the end of the title, not at that offset.
        std::size_t start, end;
        TextView word;
        TextView expected;
    } const cases[] = {
        {"selected word", u"the best way ", 4, 8, u"top", u"the top way "},
        {"selection at the end, same letters earlier", u"always the way ", 11, 14, u"top", u"always the top "},
        {"nothing selected appends", u"the best way ", 5, 5, u"top", u"the best way top"},
        {"selection backwards", u"the best way ", 8, 4, u"top", u"the top way "},
        {"empty word removes the selection", u"the best way ", 3, 8, u"", u"the way "},
        {"range past the end clamped", u"abc", 1, 99, u"x", u"ax"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InsertWordIntoTitle(c.title, c.start, c.end, c.word), c.expected) << c.name;
}

} // namespace
} // namespace quillora
