#pragma once
// Titles and a power-word list that meet the corners of the cleaning, the bold marks and the
// record's tags: references, mark-up, quotes, long runs, letters whose upper case is ASCII.

#include "common/Text.h"

#include <string>
#include <vector>

namespace quillora::test {

inline const std::vector<Text> &TrickyTitles()
{
    static const std::vector<Text> titles{
        u"win a free holiday today",
        u"Win A Free Holiday Today",
        u"  secret  ",
        u"",
        u"   ",
        u"a  b",
        u"Win - now!",
        u"U.S. stocks rally",
        u"caf\u00e9 free",
        u"don\u2019t miss this free gift",
        u"<b>free</b> stuff",
        u"a > b <b>free</b> deal",
        u"x<y>z free",
        u"free > win < now",
        u"&#60;b&#62;free",
        u"&#65;mazing results in &#x31;0 days",
        u"amazing &#65;mazing",
        u"&#38;#65; is the letter",
        u"Tom &amp; Jerry free",
        u"&#",
        u"&#999999;free",
        u"\u0131t is free it",
        u"\u0130T free it",
        u"free\u00a0win",
        u"\"quoted\" free \"win\"",
        u"b b b",
        u"bb b",
        u"aaaaaaaa a",
        u"a a a a a a a a a a a a",
        u"free free free free free free free free free free free free free free free",
        u"free freedom carefree",
        u"gift free gift free",
        u"it's free",
        u"1.5 free 5",
        u"hot  dog dog",
        u"win</powerwords_found> free",
        u"<senti_value>5</senti_value> good",
        u"good great best happy love awesome wonderful",
        u"bad terrible awful horrible sad die kill",
        u"\u0001free\u0002",
        u"tab\tfree\twin",
        u"free                                          win",
        u"\U0001D518nicode free",
        u"\u0152uvre \u0153uvre free",
        Text(90, u'a'),
    };
    return titles;
}

// A list with entries that bold marks can meet ("b"), single letters, a blank line, upper case,
// mark-up and repeats, in Windows-1252.
inline std::string TrickyPowerWords()
{
    return "free\r\nwin\r\n\r\nb\r\na\r\nFree\r\n<b>\r\nwin<\r\n  secret  \r\ngift\r\nfree gift\r\ncarefree\r\n"
           "dog dog\r\nit's\r\n5\r\n1\r\n\x9c"
           "uvre\r\nbb\r\naa\r\nfree\r\nnow\r\nit\r\namazing\r\nAmazing\r\n";
}

} // namespace quillora::test
