/*
 * Cleans and edits text with whole-string searches and copies, often restarting from the beginning
 * after a change. MySpecialClean chains the first three routines: line breaks go, then tags, then
 * character references are decoded, so a "<" produced by a reference is not taken for a tag. The
 * other routines stand apart, except that InsertNumberCommas uses deletesub to drop old commas.
 * Nothing is shared between calls, and the inputs are never changed.
 */
#include "reference/TextCleaningReference.h"

#include "analysis/TextCleaning.h"
#include "common/TextRoutines.h"

#include <cstdint>
#include <optional>

namespace quillora::reference {
namespace {

constexpr std::size_t npos = Text::npos;

// Every occurrence of from replaced by to in one left-to-right pass (case-sensitive).
Text ReplaceAll(TextView s, TextView from, TextView to)
{
    // The replacement is not searched again. from must not be empty, or find would hit at the same
    // pos for ever.
    Text out;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = s.find(from, pos);
        if (hit == TextView::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

Text UpperText(TextView s)
{
    // One unit in, one unit out: the length stays, so myReplace can use the same index in the
    // upper-cased copy and the original.
    Text r(s);
    for (auto &c : r)
        c = UnicodeUpperChar(c);
    return r;
}

// The number text of a character reference read step by step: leading spaces, an optional sign,
// then decimal digits, or hexadecimal digits after exactly one of "$", "x", "X" or "0x" (not
// "0X"); nothing else may follow. Decimal values above 2^31 and hexadecimal ones above 2^32 - 1
// are invalid (a negative decimal may reach 2^31); hexadecimal text gives its 32-bit pattern.
std::optional<std::int64_t> ReadReferenceNumber(TextView t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    const TextView rest = t.substr(i);
    for (const TextView prefix : {TextView(u"0x"), TextView(u"$"), TextView(u"x"), TextView(u"X")}) {
        if (rest.starts_with(prefix)) {
            base = 16;
            i += prefix.size();
            break;
        }
    }
    // No digits at all, as in "", "-" or "$", is not a number.
    if (i == t.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * base + d;
        // Checking after each digit keeps v far below the 64-bit limit, however long the text is.
        if (v > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL))
            return std::nullopt;
    }
    if (base == 16)
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    else if (!negative && v > 0x7FFFFFFFLL)
        return std::nullopt;
    // Only the low 16 bits are used, which the negation keeps whatever the width.
    return negative ? -v : v;
}

} // namespace

Text StripHTML(TextView input)
{
    Text s(input);
    std::size_t passes = 0;
    std::size_t b = s.find(u'<');
    if (b == npos)
        return s;
    for (;;) {
        // This is the first ">" of the whole text, not the first after b. In "a>b<c>" it lies
        // before the "<", so nothing is erased and every pass finds the same two places; the pass
        // limit is what ends the loop.
        const std::size_t e = s.find(u'>');
        if (e != npos && e >= b)
            s.erase(b, e - b + 1);
        b = s.find(u'<');
        if (passes > s.size())
            break;
        ++passes;
        if (b == npos)
            break;
    }
    return s;
}

Text RemoveNewLines(TextView input)
{
    Text s(input);
    // Breaks are deleted, not turned into spaces: "top\nten" becomes "topten".
    s = ReplaceAll(s, u"\n\r", u"");
    s = ReplaceAll(s, u"\r\n", u"");
    s = ReplaceAll(s, u"\n", u"");
    s = ReplaceAll(s, u"\r", u"");
    return Trim(s);
}

Text ReplaceHTMLCodes(TextView input)
{
    Text s(input);
    // The search starts over each time, so a decoded "&" can form a new reference: "&#38;#65;"
    // becomes "&#65;" and then "A". Each pass removes two characters and adds at most one, so the
    // loop ends.
    while (s.find(u"&#") != npos) {
        const std::size_t at = s.find(u"&#");
        Text before = s.substr(0, at);
        Text rest = s.substr(at + 2);
        Text number;
        const std::size_t semi = rest.find(u';');
        // Without a semicolon number stays empty and only "&#" is dropped. With one, an invalid
        // number vanishes along with its semicolon.
        if (semi != npos) {
            number = rest.substr(0, semi);
            rest.erase(0, semi + 1);
        }
        if (const auto v = ReadReferenceNumber(number))
            before.push_back(char16_t(static_cast<std::uint32_t>(*v) & 0xFFFFu));
        s = before + rest;
    }
    return s;
}

Text MySpecialClean(TextView input, bool lower)
{
    Text s(input);
    if (lower)
        s = AsciiLower(s);
    s = RemoveNewLines(s);
    s = StripHTML(s);
    s = ReplaceHTMLCodes(s);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (!IsKeptChar(c))
            for (auto &d : s)
                if (d == c)
                    d = u' ';
    }
    // Each call is a single pass, so the lengths go from long to short: seven spaces become 1 + 2
    // = 3 here, and the three-space pass makes them one.
    s = ReplaceAll(s, u"     ", u" ");
    s = ReplaceAll(s, u"    ", u" ");
    s = ReplaceAll(s, u"   ", u" ");
    s = ReplaceAll(s, u"  ", u" ");
    return Trim(s);
}

Text myReplace(TextView s, TextView oldPattern, TextView newPattern)
{
    // An empty pattern would match at every i without moving it forward.
    if (oldPattern.empty())
        return Text(s);
    const Text us = UpperText(s);
    const Text uo = UpperText(oldPattern);
    Text out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Matching ignores case, but unmatched characters are copied from s and keep theirs.
        if (us.compare(i, uo.size(), uo) == 0) {
            out += newPattern;
            i += uo.size();
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

std::size_t LastPos(TextView sub, TextView s)
{
    // Positions count from 1, which leaves 0 for "not found": "an" in "banana" gives 4. An empty
    // sub gives the length of s.
    for (std::size_t i = s.size(); i >= 1; --i)
        if (s.substr(i - 1, sub.size()) == sub)
            return i;
    return 0;
}

Text deletesub(TextView sub, TextView input)
{
    if (sub.empty())
        return Text(input);
    const Text lsub = AsciiLower(sub);
    Text s(input);
    for (;;) {
        // Searching from the start again also removes matches formed by a deletion: "ab" taken
        // from "aabb" leaves nothing.
        const std::size_t at = AsciiLower(s).find(lsub);
        if (at == npos)
            break;
        s.erase(at, lsub.size());
    }
    return s;
}

Text InsertNumberCommas(TextView numStr)
{
    const Text plain = deletesub(u",", numStr);
    // Short numbers return as they came, with any commas they had.
    if (plain.size() <= 3)
        return Text(numStr);
    Text result;
    std::size_t fromRight = 0;
    for (std::size_t i = plain.size(); i >= 1; --i) {
        ++fromRight;
        result.insert(result.begin(), plain[i - 1]);
        // The test on i prevents a leading comma: "123456" becomes "123,456".
        if (fromRight % 3 == 0 && i != 1)
            result.insert(result.begin(), u',');
    }
    return result;
}

Text ParseITags(TextView s, TextView tag)
{
    // Only s is lower-cased, so tag must be given in lower case to be found.
    const Text ls = AsciiLower(s);
    Text opening(u"<");
    opening += tag;
    Text closing(u"</");
    closing += tag;
    const std::size_t open = ls.find(opening);
    if (open == npos)
        return {};
    const std::size_t gt = ls.find(u'>', open + 1);
    std::size_t pos = open + 1;
    int depth = 1;
    std::size_t closeAt = npos;
    // Depth pairs nested tags: "<b>x<b>y</b>z</b>" goes 1, 2, 1, 0 and gives "x<b>y</b>z". Running
    // out of closing tags gives empty text.
    while (depth > 0) {
        const std::size_t nextOpen = ls.find(opening, pos);
        const std::size_t nextClose = ls.find(closing, pos);
        if (nextClose == npos)
            return {};
        if (nextOpen != npos && nextOpen < nextClose) {
            ++depth;
            pos = nextOpen + 1;
        } else {
            --depth;
            pos = nextClose + 1;
            closeAt = nextClose;
        }
    }
    // Also keeps the length closeAt - gt - 1 from wrapping below zero.
    if (gt == npos || gt + 1 > closeAt)
        return {};
    return Trim(TextView(s).substr(gt + 1, closeAt - gt - 1));
}

} // namespace quillora::reference
