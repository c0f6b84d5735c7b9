/*
 * Works out counts, cut words and new titles from the texts passed in, keeping no state and
 * changing no argument.
 */
#include "editor/EditorTextRules.h"

#include <algorithm>

namespace quillora {

CharsAndWordsCount CountCharsAndWords(TextView editorText)
{
    const TextView t = TrimView(editorText);
    if (t.empty())
        return {};
    return {t.size(), 1 + CountChar(t, u' ')};
}

Text CutAnnotation(TextView word)
{
    if (word.find(u')') == TextView::npos)
        return Text(word);
    // With a ")" but no "(", find gives npos and the whole word is kept, only trimmed.
    return Trim(word.substr(0, word.find(u'(')));
}

Text InsertWordIntoTitle(TextView title, std::size_t selectionStart, std::size_t selectionEnd, TextView word)
{
    const std::size_t end = std::min(std::max(selectionStart, selectionEnd), title.size());
    // Two positions past the end both clamp to it, so word is then appended.
    const std::size_t start = std::min(std::min(selectionStart, selectionEnd), end);
    if (start == end)
        return Text(title).append(word);
    Text out(title.substr(0, start));
    out.append(word).append(title.substr(end));
    return out;
}

} // namespace quillora
