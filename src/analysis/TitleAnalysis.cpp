#include "analysis/TitleAnalysis.h"

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

namespace quillora {
namespace {

constexpr TextView BoldOpen = u"<b>";
constexpr TextView BoldClose = u"</b>";
constexpr char16_t EntrySeparator = u',';

// The title with every found entry wrapped in bold marks, in the order the entries were found.
Text BoldPowerWords(TextView title, TextView found)
{
    Text bolded = AsciiLower(TrimView(title));
    std::size_t start = 0;
    while (start <= found.size()) {
        std::size_t end = found.find(EntrySeparator, start);
        if (end == TextView::npos)
            end = found.size();
        const TextView entry = found.substr(start, end - start);
        if (!entry.empty()) {
            Text wrapped;
            wrapped.reserve(entry.size() + BoldOpen.size() + BoldClose.size());
            wrapped.append(BoldOpen).append(entry).append(BoldClose);
            bolded = myReplace(bolded, entry, wrapped);
        }
        start = end + 1;
    }
    return bolded;
}

} // namespace

long double OverallScore(long double p, long double l, long double s)
{
    const long double power = PowerWeight * p;
    const long double length = LengthWeight * l;
    const long double sentiment = SentimentWeight * s;
    return (power + length) + sentiment;
}

TitleAnalysis ComposeTitleAnalysis(TextView title, long double p, TextView powerPart, long double l,
                                   TextView lengthPart, long double s, TextView sentimentPart)
{
    TitleAnalysis a;
    a.powerScore = p;
    a.lengthScore = l;
    a.sentimentScore = s;
    a.overallScore = OverallScore(p, l, s);
    a.record = JoinTitleRecord(powerPart, lengthPart, sentimentPart);

    Text found = ParseITags(powerPart, tags::powerwords_found);
    a.cells[1] = found.empty() ? Text(title) : BoldPowerWords(title, found);
    a.cells[2] = std::move(found);
    a.cells[3] = ParseITags(lengthPart, tags::char_count);
    a.cells[4] = ParseITags(lengthPart, tags::word_count);
    a.cells[5] = FormatScore0(p);
    a.cells[6] = FormatScore0(l);
    a.cells[7] = FormatScore0(s);
    a.cells[8] = FormatScore00(a.overallScore);
    a.cells[0] = a.record;
    return a;
}

TitleAnalysis AnalyzeTitle(TextView title, const ScorerFiles &files)
{
    Text powerPart;
    Text lengthPart;
    Text sentimentPart;
    const long double p = GetPowerScore(title, powerPart, files.powerWordsFile);
    const long double l = GetLengthScore(title, lengthPart);
    const long double s = GetSentimentScore(title, sentimentPart, files.sentiment);
    return ComposeTitleAnalysis(title, p, powerPart, l, lengthPart, s, sentimentPart);
}

} // namespace quillora
