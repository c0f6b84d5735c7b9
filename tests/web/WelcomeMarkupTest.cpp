/*
 * Checks ReduceWelcomeMarkup, which rebuilds markup from a short list of inline tags and leaves
 * out the rest, so that images, style sheets and backgrounds cannot name a file or address to
 * load. Each case gives one input and the exact output expected, down to blanks and the form of
 * character references.
 */
#include "web/WelcomeMarkup.h"

#include <gtest/gtest.h>

using namespace quillora;

TEST(WelcomeMarkup, KeepsOnlyInlineTagsAndLinkAddresses)
{
    struct Case {
        const char *name;
        const char16_t *markup;
        const char16_t *expected;
    };
    // Kept tags are written anew, not copied: B becomes b, strong becomes b, em becomes i, and
    // attributes go, except a link's href. In the address x"><img src=y> the quote and brackets
    // come out as references, so the address cannot end its own attribute and start a tag.
    const Case cases[] = {
        {"plain text", u"ERROR", u"ERROR"},
        {"bold, italic, break, paragraph", u"<p>Hello <B>there</B><br/><i>you</i></p>",
         u"<p>Hello <b>there</b><br><i>you</i></p>"},
        {"strong and em", u"<strong>a</strong> <em>b</em>", u"<b>a</b> <i>b</i>"},
        {"link keeps only its address", u"<a class=x href='https://v.example/?a=1&amp;b=2' style=\"color:red\">go</a>",
         u"<a href=\"https://v.example/?a=1&amp;b=2\">go</a>"},
        {"unquoted address", u"<a href=https://v.example/n>n</a>", u"<a href=\"https://v.example/n\">n</a>"},
        {"quote and bracket in an address", u"<a href='x\"><img src=y>'>t</a>",
         u"<a href=\"x&quot;&gt;&lt;img src=y&gt;\">t</a>"},
        {"link without address", u"<a name=top>top</a>", u"top"},
        {"image dropped", u"x <img src=\"file:///etc/shadow\"> y", u"x  y"},
        {"image with a path", u"<img src=/dev/zero>", u""},
        {"style sheet link dropped", u"<link rel=stylesheet href=\"file:///etc/shadow\">a", u"a"},
        {"style element dropped whole", u"<style>@import url(file:///x); p{}</style>a", u"a"},
        {"script dropped whole", u"<SCRIPT>x<y</script >a", u"a"},
        {"unclosed style drops the rest", u"a<style>b", u"a"},
        {"attributes of kept tags dropped", u"<p style=\"background-image:url(/x)\">a</p>", u"<p>a</p>"},
        {"background attributes dropped", u"<table background=/x><tr><td background=/y>a</td></tr></table>", u"a"},
        {"body and html tags dropped", u"<html><body background=/x>a</body></html>", u"a"},
        {"comments and declarations", u"<!DOCTYPE html><!-- <img src=/x> -->a<?xml x?>", u"a"},
        {"references kept, lone signs written as references", u"&amp; &#233; &#xE9; & x > y \"q\"",
         u"&amp; &#233; &#xE9; &amp; x &gt; y &quot;q&quot;"},
        {"less-than not before a letter", u"1 < 2 <3 </ x", u"1 &lt; 2 &lt;3 &lt;/ x"},
        {"unterminated tag dropped", u"a <img src=/x", u"a "},
        {"open elements closed at the end", u"<b><i>a", u"<b><i>a</i></b>"},
        {"stray closing tags dropped", u"</b>a</a></p>", u"a"},
        {"closing an outer element closes the inner", u"<b><i>a</b>b</i>", u"<b><i>a</i></b>b"},
        {"a new link ends the open one", u"<a href=1>x<a href=2>y</a>", u"<a href=\"1\">x</a><a href=\"2\">y</a>"},
        {"unknown tags dropped, text kept", u"<div><span class=z>a</span><font size=9>b</font></div>", u"ab"},
        {"separators in the text stay", u"a|b", u"a|b"},
    };
    // Nesting is mended as well: in <b><i>a</b>b</i> the closing b first closes the open i, and
    // the later </i> finds nothing open and is dropped. Dropping a tag such as div keeps the text
    // inside it, but style and script go with their content, and an unclosed style takes
    // everything after it.
    for (const Case &c : cases)
        EXPECT_EQ(ReduceWelcomeMarkup(c.markup), Text(c.expected)) << c.name;
}
