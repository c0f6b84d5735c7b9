#include "web/WebAddress.h"

#include <gtest/gtest.h>

using namespace quillora;

TEST(WebAddress, HttpRewrittenOnlyWhenLowerCaseSchemeOccurs)
{
    struct Case {
        const char *name;
        const char16_t *url;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"plain scheme", u"http://a.example/x", u"https://a.example/x"},
        {"upper-case scheme alone stays", u"HTTP://a.example/x", u"HTTP://a.example/x"},
        {"every occurrence, any case, once one is lower case", u"http://a/?u=HTTP://b&v=Http://c",
         u"https://a/?u=https://b&v=https://c"},
        {"inside the text", u"see http://a", u"see https://a"},
        {"https untouched", u"https://a/http:/x", u"https://a/http:/x"},
        {"other scheme", u"ftp://a", u"ftp://a"},
        {"no scheme", u"a.example/x", u"a.example/x"},
        {"empty", u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RewriteToHttps(c.url), Text(c.expected)) << c.name;
}

TEST(WebAddress, OnlyHttpAndHttpsOpenFromOutside)
{
    struct Case {
        const char16_t *url;
        bool opens;
    };
    // A leading blank is enough to refuse an address, and httpx shows that beginning with the
    // letters http is not enough to pass.
    const Case cases[] = {
        {u"http://a.example/", true},    {u"https://a.example/", true}, {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false}, {u"mailto:a@b", false},        {u"/local/path", false},
        {u" https://a", false},          {u"httpx://a", false},         {u"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsWebAddress(c.url), c.opens)
            << std::string(c.url, c.url + std::char_traits<char16_t>::length(c.url));
}
