#include "reference/PowerScoreReference.h"

#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

#include <vector>

namespace quillora::reference {

Extended PowerScoreReference(TextView hd, Text &extra_data, std::string_view fileBytes)
{
    // 1. Empty output; the file's lines: a byte-order mark selects its encoding, else valid UTF-8
    // with a non-ASCII byte is UTF-8, else Windows-1252.
    extra_data.clear();
    const std::vector<Text> lines = SplitLines(DecodeTextFile(fileBytes).text);

    // 2. The prepared title.
    Text h = MySpecialClean(hd, true);
    h = deletesub(u".", h);
    h += u" ";

    // 3. Word count: the spaces of h.
    Extended w = 0;
    for (char16_t c : h)
        if (c == u' ')
            w += 1;

    // 4. and 5. Every trimmed line compared with the whole title; the found text tested as text.
    Text f;
    Extended k = 0;
    for (const Text &line : lines) {
        const Text e = Trim(line);
        const bool found = h.starts_with(e + u" ") || h.find(u" " + e + u" ") != Text::npos;
        if (found && f.find(e + u",") == Text::npos) {
            f += e + u",";
            k += 1;
        }
    }

    // 6. The percentage, capped.
    Extended p = k / w * 100;
    if (p > 100)
        p = 100;

    // 7. Cut just before the last ",".
    if (!f.empty())
        f = f.substr(0, LastPos(u",", f) - 1);

    // 8. The record part.
    AppendElement(extra_data, u"powerwords_found", f);
    AppendElement(extra_data, u"powerwords_count", Latin1ToText(FormatGeneral(k)));
    if (p <= 50)
        AppendElement(extra_data, u"power_suggest",
                      u"Your title could use some power words. Try re-writing your title to include power words that "
                      u"will induce emotional response.");
    else if (p < 70)
        AppendElement(extra_data, u"power_suggest",
                      u"Your title might perform better with more power words. Try inserting more powerful emotional "
                      u"words into your title.");
    else
        AppendElement(extra_data, u"power_suggest", u"Great! Your title contains a good density of power words.");

    // 9.
    return p;
}

Extended PowerScoreReferenceFromFile(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile)
{
    extra_data.clear();
    const std::string bytes = ReadFileBytes(powerWordsFile);
    return PowerScoreReference(hd, extra_data, bytes);
}

} // namespace quillora::reference
