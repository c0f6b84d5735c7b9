/*
 * Tags each word of a title with a part of speech and returns items such as "word#n". The cleaned
 * title is cut at spaces, each word takes the first tag of its lexicon line, and a chain of rules
 * then adjusts that tag from the word's ending and the word before it. The final tag is reduced to
 * one letter.
 */
#include "reference/PosTaggerReference.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"
#include "common/FileIO.h"

namespace quillora::reference {
namespace {

bool EndsWith(const Text &s, TextView end)
{
    // The size test comes first because the subtraction would wrap for a shorter s.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool Contains(const Text &s, TextView part)
{
    return s.find(part) != Text::npos;
}

} // namespace

std::vector<Text> LoadLexiconLines(const std::filesystem::path &lexiconFile)
{
    return SplitLines(DecodeDetectingBom(ReadFileBytes(lexiconFile)).text);
}

std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile)
{
    return PartOfSpeechTagging(theTitle, LoadLexiconLines(lexiconFile));
}

std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::vector<Text> &lexiconLines)
{
    std::vector<Text> output;
    // The added space ends the last word, so the loop below needs no case for a remainder.
    Text rest = MySpecialClean(theTitle, false) + u" ";
    std::vector<Text> words;
    while (rest.find(u' ') != Text::npos) {
        const auto space = rest.find(u' ');
        words.push_back(rest.substr(0, space));
        rest.erase(0, space + 1);
    }

    Text previousWord;
    Text previousTag;
    for (std::size_t i = 0; i < words.size(); ++i) {
        Text word = Trim(words[i]);
        while (!word.empty() && word.back() == u'.')
            word.pop_back();

        Text tag = u"NN";
        bool found = false;
        Text tagList;
        // The first matching line wins and case counts. For "walk NN VB", tagList is "NN VB" and
        // tag is "NN"; a word without a line keeps "NN" and an empty tagList.
        for (const Text &raw : lexiconLines) {
            const TextView line = TrimView(raw);
            const auto space = line.find(u' ');
            const TextView lineWord = TrimView(space == TextView::npos ? line : line.substr(0, space));
            if (lineWord != word)
                continue;
            tagList = space == TextView::npos ? Text() : Text(line.substr(space + 1));
            const auto tagEnd = tagList.find(u' ');
            tag = tagEnd == Text::npos ? tagList : tagList.substr(0, tagEnd);
            found = true;
            break;
        }

        // Each rule sees the result of those before it, so their order matters. After a DT, a word
        // in "ed" tagged VBD becomes NN here and VBN in the next rule.
        if (i > 0 && previousTag == u"DT" && (tag == u"VBD" || tag == u"VBP" || tag == u"VB"))
            tag = u"NN";
        if (!tag.empty() && tag[0] == u'N' && EndsWith(word, u"ed"))
            tag = u"VBN";
        if (EndsWith(word, u"ly"))
            tag = u"RB";
        if ((tag == u"NN" || tag == u"NNS") && EndsWith(word, u"al"))
            tag = u"JJ";
        if (i > 0 && previousWord == u"would" && tag == u"NN")
            tag = u"VB";
        if ((tag == u"NN" || tag == u"NNS") && EndsWith(word, u"ing"))
            tag = u"VBG";
        // Of two nouns in a row, the second turns into a verb if its lexicon line also lists one,
        // with VBN preferred to VBZ.
        if (i > 0 && found && (tag == u"NN" || tag == u"NNS") && (previousTag == u"NN" || previousTag == u"NNS")) {
            if (Contains(tagList, u"VBN"))
                tag = u"VBN";
            else if (Contains(tagList, u"VBZ"))
                tag = u"VBZ";
        }

        // Contains lets NNS and NNP count as nouns too; tags that fit no case, an empty one
        // included, also end as "n".
        Text letter;
        if (Contains(tag, u"NN"))
            letter = u"n";
        else if (!tag.empty() && tag[0] == u'V')
            letter = u"v";
        else if (Contains(tag, u"JJ"))
            letter = u"a";
        else if (Contains(tag, u"RB"))
            letter = u"r";
        else
            letter = u"n";

        output.push_back(AsciiLower(word + u"#" + letter));
        // The next word is judged by this word before lowercasing and by its tag after all rules,
        // not by the lexicon's tag.
        previousWord = word;
        previousTag = tag;
    }
    return output;
}

} // namespace quillora::reference
