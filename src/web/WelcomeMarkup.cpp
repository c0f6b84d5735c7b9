/*
 * Rewrites markup in one pass from left to right, building new output instead of editing the
 * input. Reducer::run copies text through AppendEscaped, skips comments, declarations and hidden
 * elements, and hands every other tag read by ReadTag to apply. A stack of open elements decides
 * which closing tags are written, so the output stays properly nested even when the input is not.
 * Tags in the output are written from fixed texts, and a link's address is the one attribute value
 * carried over.
 */
#include "web/WelcomeMarkup.h"

#include <array>
#include <vector>

namespace quillora {
namespace {

enum class Element { Bold, Italic, Paragraph, Link, LinkWithoutAddress };

constexpr bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

constexpr bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool IsHexDigit(char16_t c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

constexpr bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Length of the character reference that s begins with ("&amp;", "&#233;", "&#xE9;"); 0 when s
// does not begin with one.
std::size_t ReferenceLength(TextView s)
{
    // Starts past the "&", which the caller has already checked. Names are tested for form only,
    // so "&foo;" counts as a reference of length 5, while "&foo" without the semicolon gives 0 and
    // has its "&" escaped.
    std::size_t i = 1;
    if (i < s.size() && s[i] == u'#') {
        ++i;
        const bool hex = i < s.size() && (s[i] == u'x' || s[i] == u'X');
        if (hex)
            ++i;
        const std::size_t first = i;
        while (i < s.size() && (hex ? IsHexDigit(s[i]) : IsDigit(s[i])))
            ++i;
        if (i == first)
            return 0;
    } else {
        if (i >= s.size() || !IsLetter(s[i]))
            return 0;
        while (i < s.size() && (IsLetter(s[i]) || IsDigit(s[i])))
            ++i;
    }
    return (i < s.size() && s[i] == u';') ? i + 1 : 0;
}

// Appends s with every character that could begin markup written as a reference; references
// already in s stay as they are.
void AppendEscaped(Text &out, TextView s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'&') {
            if (const std::size_t n = ReferenceLength(s.substr(i))) {
                out.append(s.substr(i, n));
                // The loop's own ++i adds the last step past the reference.
                i += n - 1;
            } else {
                out += u"&amp;";
            }
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else if (c == u'"') {
            out += u"&quot;";
        } else {
            out += c;
        }
    }
}

// The position of the first "</name" in s from "from" on, letter case ignored; npos when none.
std::size_t FindClosingTag(TextView s, std::size_t from, TextView name)
{
    for (std::size_t i = s.find(u"</", from); i != TextView::npos; i = s.find(u"</", i + 1)) {
        // Later matches leave even less room for the name, so the search can end here. The name
        // must be given in lower case, since only s is folded.
        if (s.size() - i - 2 < name.size())
            return TextView::npos;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = AsciiLowerChar(s[i + 2 + k]) == name[k];
        if (same)
            return i;
    }
    return TextView::npos;
}

// href points into the text given to ReadTag, so that text must outlive the Tag.
struct Tag {
    Text name; // lower case
    bool closing = false;
    bool hasHref = false;
    TextView href;
    std::size_t end = 0; // just past the tag's ">", or the end of the text when it has none
};

// The tag that s[at] ('<') begins: a letter after "<" or "</" starts one; nothing otherwise.
bool ReadTag(TextView s, std::size_t at, Tag &tag)
{
    std::size_t j = at + 1;
    tag.closing = j < s.size() && s[j] == u'/';
    if (tag.closing)
        ++j;
    if (j >= s.size() || !IsLetter(s[j]))
        return false;
    while (j < s.size() && (IsLetter(s[j]) || IsDigit(s[j])))
        tag.name += AsciiLowerChar(s[j++]);
    for (;;) {
        // A slash counts as a separator, so "<br/>" reads the same as "<br>".
        while (j < s.size() && (IsSpace(s[j]) || s[j] == u'/'))
            ++j;
        if (j >= s.size())
            break;
        if (s[j] == u'>') {
            ++j;
            break;
        }
        const std::size_t nameStart = j;
        while (j < s.size() && !IsSpace(s[j]) && s[j] != u'=' && s[j] != u'>' && s[j] != u'/')
            ++j;
        // Without this step the loop would stay on the "=" for ever, because the name scan stops
        // at it without moving.
        if (j == nameStart) { // a stray "="
            ++j;
            continue;
        }
        Text attribute;
        for (std::size_t k = nameStart; k < j; ++k)
            attribute += AsciiLowerChar(s[k]);
        // Looks ahead with k and leaves j in place, so that spaces after an attribute without a
        // value are skipped by the next round, while "href = x" still finds its value.
        std::size_t k = j;
        while (k < s.size() && IsSpace(s[k]))
            ++k;
        TextView value;
        if (k < s.size() && s[k] == u'=') {
            ++k;
            while (k < s.size() && IsSpace(s[k]))
                ++k;
            if (k < s.size() && (s[k] == u'"' || s[k] == u'\'')) {
                const std::size_t close = s.find(s[k], k + 1);
                // A missing closing quote makes the value run to the end of the text, and the tag
                // then ends there too. Inside quotes ">" belongs to the value.
                const std::size_t stop = close == TextView::npos ? s.size() : close;
                value = s.substr(k + 1, stop - k - 1);
                k = close == TextView::npos ? s.size() : close + 1;
            } else {
                const std::size_t first = k;
                while (k < s.size() && !IsSpace(s[k]) && s[k] != u'>')
                    ++k;
                value = s.substr(first, k - first);
            }
            j = k;
        }
        // The first href wins; repeated ones are read past but ignored.
        if (attribute == u"href" && !tag.hasHref) {
            tag.hasHref = true;
            tag.href = value;
        }
    }
    tag.end = j;
    return true;
}

// Elements whose content is not text to show.
constexpr std::array<TextView, 5> HiddenContent = {u"style", u"script", u"title", u"textarea", u"xmp"};

// Holds the output and the stack for one run. Since run moves the output away at the end, each
// text needs a new Reducer.
class Reducer {
public:
    Text run(TextView s)
    {
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t lt = s.find(u'<', i);
            AppendEscaped(out_, s.substr(i, lt == TextView::npos ? TextView::npos : lt - i));
            if (lt == TextView::npos)
                break;
            i = lt;
            const TextView rest = s.substr(i);
            // Must be tested before the general "<!" case, which ends at the first ">"; a comment
            // may contain ">" and ends only at "-->". An unclosed comment drops the rest of the
            // text.
            if (rest.starts_with(u"<!--")) {
                const std::size_t end = s.find(u"-->", i + 4);
                i = end == TextView::npos ? s.size() : end + 3;
                continue;
            }
            if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?')) {
                const std::size_t end = s.find(u'>', i);
                i = end == TextView::npos ? s.size() : end + 1;
                continue;
            }
            Tag tag;
            if (!ReadTag(s, i, tag)) {
                // Only the "<" is consumed, so what follows is read again as ordinary text: "a <
                // b" becomes "a &lt; b".
                out_ += u"&lt;";
                ++i;
                continue;
            }
            i = tag.end;
            // Only an opening tag starts hidden content. Everything through the matching closing
            // tag's ">" is skipped without being read as tags; with no closing tag the rest of the
            // text is dropped.
            if (!tag.closing && IsHidden(tag.name)) {
                const std::size_t close = FindClosingTag(s, i, tag.name);
                const std::size_t end = close == TextView::npos ? TextView::npos : s.find(u'>', close);
                i = end == TextView::npos ? s.size() : end + 1;
                continue;
            }
            apply(tag);
        }
        while (!open_.empty())
            closeTop();
        return std::move(out_);
    }

private:
    static bool IsHidden(const Text &name)
    {
        for (TextView hidden : HiddenContent)
            if (name == hidden)
                return true;
        return false;
    }

    void apply(const Tag &tag)
    {
        const TextView name = tag.name;
        // Handled before the closing test and never put on the stack, so "</br>" also writes a
        // line break.
        if (name == u"br") {
            out_ += u"<br>";
            return;
        }
        Element element;
        if (name == u"b" || name == u"strong")
            element = Element::Bold;
        else if (name == u"i" || name == u"em")
            element = Element::Italic;
        else if (name == u"p")
            element = Element::Paragraph;
        else if (name == u"a")
            element = Element::Link;
        else
            return;
        if (tag.closing) {
            closeUpTo(element);
            return;
        }
        // Paragraphs and links do not nest: a new one ends the open one.
        if (element == Element::Paragraph || element == Element::Link)
            closeUpTo(element);
        if (element == Element::Link && !tag.hasHref) {
            // Remembered although nothing is written, so that the matching "</a>" has an entry to
            // close: "<a name=x>hi</a>" gives just "hi".
            open_.push_back(Element::LinkWithoutAddress);
            return;
        }
        open_.push_back(element);
        switch (element) {
        case Element::Bold:
            out_ += u"<b>";
            break;
        case Element::Italic:
            out_ += u"<i>";
            break;
        case Element::Paragraph:
            out_ += u"<p>";
            break;
        default:
            out_ += u"<a href=\"";
            // Escaping the quotes keeps the address inside its attribute: href='a"b' is written
            // with &quot; between the letters.
            AppendEscaped(out_, tag.href);
            out_ += u"\">";
            break;
        }
    }

    static bool Matches(Element open, Element wanted)
    {
        return open == wanted || (wanted == Element::Link && open == Element::LinkWithoutAddress);
    }

    // Closes the innermost open element of that kind and every element opened inside it; nothing
    // when none is open.
    void closeUpTo(Element element)
    {
        // k ends as one more than the index of the match. For "<b><i>x</b>y</i>" the stack is
        // bold, italic; "</b>" gives k = 1, so both are closed, innermost first, and the later
        // "</i>" finds nothing. The result is "<b><i>x</i></b>y".
        std::size_t k = open_.size();
        while (k > 0 && !Matches(open_[k - 1], element))
            --k;
        // Also protects the loop below, which with k = 0 would go on closing after the stack is
        // empty.
        if (k == 0)
            return;
        while (open_.size() >= k)
            closeTop();
    }

    void closeTop()
    {
        switch (open_.back()) {
        case Element::Bold:
            out_ += u"</b>";
            break;
        case Element::Italic:
            out_ += u"</i>";
            break;
        case Element::Paragraph:
            out_ += u"</p>";
            break;
        case Element::Link:
            out_ += u"</a>";
            break;
        case Element::LinkWithoutAddress:
            break;
        }
        open_.pop_back();
    }

    Text out_;
    std::vector<Element> open_;
};

} // namespace

Text ReduceWelcomeMarkup(TextView markup)
{
    return Reducer().run(markup);
}

} // namespace quillora
