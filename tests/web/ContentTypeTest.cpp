/*
 * Checks that CharsetOf finds the charset parameter in any letter case, past other parameters,
 * blanks and quotes, gives it in lower case, and answers empty when it is missing or has no value.
 */
#include "web/ContentType.h"

#include <gtest/gtest.h>

TEST(ContentType, CharsetParameter)
{
    struct Case {
        const char *type;
        const char *charset;
    };
    const Case cases[] = {
        {"text/html; charset=UTF-8", "utf-8"},
        {"text/html;charset=\"ISO-8859-1\"", "iso-8859-1"},
        {"text/plain; format=flowed; Charset = windows-1252 ", "windows-1252"},
        {"text/html", ""},
        {"", ""},
        {"text/html; charset=", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quillora::CharsetOf(c.type), c.charset) << c.type;
}
