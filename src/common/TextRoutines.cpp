#include "common/TextRoutines.h"

#include <array>
#include <cwctype>
#include <locale.h>
#include <memory>
#include <vector>
#include <wctype.h>

namespace quillora {
namespace {

struct UpperTable {
    std::array<char16_t, 65536> map{};
    UpperTable()
    {
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        for (std::size_t c = 0; c < map.size(); ++c) {
            char16_t up = char16_t(c);
            if (c >= 'a' && c <= 'z') {
                up = char16_t(c - 32);
            } else if (loc && c >= 0x80 && (c < 0xD800 || c > 0xDFFF)) {
                const auto u = towupper_l(wint_t(c), loc);
                if (u < 0x10000 && (u < 0xD800 || u > 0xDFFF))
                    up = char16_t(u);
            }
            map[c] = up;
        }
        if (loc)
            freelocale(loc);
    }
};

const UpperTable &Upper()
{
    static const UpperTable table;
    return table;
}

} // namespace

char16_t UnicodeUpperChar(char16_t c) { return Upper().map[c]; }

Text myReplace(TextView s, TextView oldPattern, TextView newPattern)
{
    if (oldPattern.empty() || s.size() < oldPattern.size())
        return Text(s);
    const auto &up = Upper().map;
    Text us(s.size(), u'\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        us[i] = up[s[i]];
    Text uo(oldPattern.size(), u'\0');
    for (std::size_t i = 0; i < oldPattern.size(); ++i)
        uo[i] = up[oldPattern[i]];
    Text out;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = us.find(uo, pos);
        if (hit == Text::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(newPattern);
        pos = hit + oldPattern.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::size_t LastPos(TextView sub, TextView s)
{
    if (sub.empty())
        return s.size();
    const auto hit = s.rfind(sub);
    return hit == TextView::npos ? 0 : hit + 1;
}

Text deletesub(TextView sub, TextView s)
{
    if (sub.empty())
        return Text(s);
    // A removal can only join an occurrence that ends in the characters after it, so the text is
    // built on a stack: whenever its top holds the pattern, the pattern is popped. Each stack
    // position remembers the matcher state (prefix-function automaton) so the scan is linear.
    const Text pat = AsciiLower(sub);
    const std::size_t m = pat.size();
    std::vector<std::size_t> fail(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && pat[i] != pat[k])
            k = fail[k - 1];
        if (pat[i] == pat[k])
            ++k;
        fail[i] = k;
    }
    Text out;
    out.reserve(s.size());
    std::vector<std::size_t> state; // matched length after each character of out
    state.reserve(s.size());
    for (char16_t ch : s) {
        const char16_t lc = AsciiLowerChar(ch);
        std::size_t k = state.empty() ? 0 : state.back();
        while (k > 0 && (k == m || lc != pat[k]))
            k = fail[k - 1];
        if (lc == pat[k])
            ++k;
        out.push_back(ch);
        state.push_back(k);
        if (k == m) {
            out.resize(out.size() - m);
            state.resize(state.size() - m);
        }
    }
    return out;
}

Text InsertNumberCommas(TextView numStr)
{
    const Text plain = deletesub(u",", numStr);
    if (plain.size() <= 3)
        return Text(numStr);
    Text rev;
    std::size_t count = 0;
    for (std::size_t i = plain.size(); i-- > 0;) {
        ++count;
        rev.push_back(plain[i]);
        if (count % 3 == 0 && i != 0)
            rev.push_back(u',');
    }
    return Text(rev.rbegin(), rev.rend());
}

} // namespace quillora
