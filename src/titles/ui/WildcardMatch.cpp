#include "titles/ui/WildcardMatch.h"

namespace quillora {
namespace {

bool SameIgnoringCase(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

bool WildcardMatch(QStringView pattern, QStringView text)
{
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = -1; // position of the last '*' seen in the pattern
    qsizetype mark = 0;  // where in the text that '*' began matching
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || SameIgnoringCase(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            // The last '*' swallows one more character and matching resumes after it.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace quillora
