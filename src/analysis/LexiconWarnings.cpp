/*
 * Gets both lexicon indexes from the shared cache and turns their line counts into at most one
 * warning sentence per file and kind. Each check runs through a helper that keeps the finished
 * ones in one process-wide set, so a file is judged once and a later call returns nothing for it.
 * A check that throws leaves no mark and is tried again on the next call.
 */
#include "analysis/LexiconWarnings.h"

#include "analysis/LexiconCache.h"

#include <mutex>
#include <optional>
#include <set>

namespace quillora {
namespace {

std::optional<std::string> Warning(const char *what, const std::filesystem::path &file, std::size_t lines,
                                   std::size_t valid, std::size_t expected)
{
    const std::string name = std::string("The ") + what + " \"" + file.string() + "\"";
    // An empty file ends here too, since its valid count is also 0.
    if (valid == 0)
        return name + " holds no valid lines (0 of " + std::to_string(lines) + "); titles score as if it were empty.";
    // Exactly half passes: 49 valid lines of 100 warn, 50 do not.
    if (valid * 2 < lines)
        return name + " holds only " + std::to_string(valid) + " valid lines of " + std::to_string(lines) +
               "; it may be damaged or in another encoding.";
    // With expected at 0 this is never true, as the counts are unsigned.
    if (lines * 2 < expected)
        return name + " holds only " + std::to_string(lines) + " lines of the " + std::to_string(expected) +
               " expected; it may be cut short.";
    return std::nullopt;
}

// Calls check for a file and kind until it has once run to its end in this process.
template <class Check> void Once(const std::string &key, std::vector<std::string> &out, Check check)
{
    static std::mutex mutex;
    static std::set<std::string> given;
    {
        // Released before check runs, so reading one file does not block callers asking about
        // another.
        std::lock_guard lock(mutex);
        if (given.count(key) != 0)
            return;
    }
    std::optional<std::string> warning;
    try {
        warning = check();
    } catch (const std::exception &) {
        return; // unreadable: the scoring says so
    }
    std::lock_guard lock(mutex);
    // Two threads may both have run the check; only the one whose insert succeeds reports. The key
    // is stored even without a warning.
    if (given.insert(key).second && warning)
        out.push_back(std::move(*warning));
}

} // namespace

std::vector<std::string> TakeLexiconWarnings(const SentimentFiles &files, const LexiconExpectation &expected)
{
    std::vector<std::string> warnings;
    // The prefix keeps the two kinds apart when both paths name the same file.
    Once("sentiment|" + files.wordNetFile.string(), warnings, [&] {
        const auto index = CachedSentimentLexicon(files.wordNetFile);
        return Warning("sentiment lexicon", files.wordNetFile, index->lineCount(), index->validLineCount(),
                       expected.sentimentLines);
    });
    Once("pos|" + files.lexiconFile.string(), warnings, [&] {
        const auto index = CachedPosLexicon(files.lexiconFile);
        return Warning("part-of-speech lexicon", files.lexiconFile, index->lineCount(), index->validLineCount(),
                       expected.posLines);
    });
    return warnings;
}

} // namespace quillora
