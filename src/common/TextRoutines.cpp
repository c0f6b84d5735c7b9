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

char16_t UnicodeUpperChar(char16_t c)
{
    return Upper().map[c];
}

Text myReplace(TextView s, TextView oldPattern, TextView newPattern)
{
    if (oldPattern.empty() || s.size() < oldPattern.size())
        return Text(s);
    // Both texts are upper-cased code by code as they are compared, so neither is copied.
    const auto &up = Upper().map;
    const std::size_t m = oldPattern.size();
    const char16_t first = up[oldPattern[0]];
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t j = 1; j < m; ++j)
            if (up[s[at + j]] != up[oldPattern[j]])
                return false;
        return true;
    };
    Text out;
    out.reserve(s.size() + newPattern.size());
    std::size_t pos = 0;
    for (std::size_t at = 0; at + m <= s.size();) {
        if (up[s[at]] == first && matchesAt(at)) {
            out.append(s.substr(pos, at - pos));
            out.append(newPattern);
            at += m;
            pos = at;
        } else {
            ++at;
        }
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
