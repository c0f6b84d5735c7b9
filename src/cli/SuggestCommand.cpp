/*
 * Reads titles from the arguments and then from a file, has worker threads find higher-scoring
 * rewrites, and prints them as tab-separated or JSON lines. RunSuggest settles the data files and
 * loads the indexes once; SuggestBatch then shares them among the workers, which turn each title
 * into one finished string. The strings are printed in title order after the whole batch is done,
 * so the number of workers does not change the order of the output. Titles from the file go
 * through in batches, with one set of output strings reused between them.
 */
#include "cli/SuggestCommand.h"

#include "cli/CliStartup.h"
#include "cli/CommandOptions.h"
#include "cli/TitleInput.h"
#include "common/Codecs.h"
#include "common/ParallelIndexes.h"
#include "common/QuilloraError.h"
#include "editor/Thesaurus.h"
#include "editor/TitleSuggestions.h"
#include "powerwords/PowerWordStore.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

namespace quillora::cli {
namespace {

// Titles read and worked on together: enough for every worker, few enough to keep memory low.
constexpr std::size_t TitlesPerBatch = 1024;

// A title with n suggestions gives n + 1 lines. Texts go out as they are, without escaping, and
// several edits share the last field, joined by "; ".
void AppendTextLines(std::string &out, const TitleSuggestions &s, TextView title)
{
    const auto line = [&out](std::size_t rank, TextView score, TextView gain, TextView text,
                             const std::vector<Text> &edits) {
        out += std::to_string(rank);
        out += '\t';
        out += EncodeUtf8(score);
        out += '\t';
        out += EncodeUtf8(gain);
        out += '\t';
        out += EncodeUtf8(text);
        out += '\t';
        for (std::size_t e = 0; e < edits.size(); ++e) {
            if (e > 0)
                out += "; ";
            out += EncodeUtf8(edits[e]);
        }
        out += '\n';
    };
    // The title's own line has no edits, so it ends with a tab and an empty fifth field; the
    // number of fields stays the same on all lines.
    line(0, s.originalScoreText, u"0.00", title, {});
    for (std::size_t k = 0; k < s.suggestions.size(); ++k) {
        const TitleSuggestion &t = s.suggestions[k];
        line(k + 1, t.scoreText, t.gainText, t.title, t.edits);
    }
}

void AppendJsonText(std::string &out, TextView text)
{
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw and end the run. Line breaks inside the text are escaped, so an object stays on one
    // line.
    out += nlohmann::json(EncodeUtf8(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Scores are written with the digits of their cells, which are JSON numbers as they stand.
void AppendJsonLines(std::string &out, const TitleSuggestions &s, TextView title)
{
    // The input title is repeated on each line, so that a line can be read without the ones before
    // it.
    const auto line = [&](std::size_t rank, TextView score, TextView gain, TextView text,
                          const std::vector<Text> &edits) {
        out += "{\"input\":";
        AppendJsonText(out, title);
        out += ",\"rank\":" + std::to_string(rank);
        out += ",\"score\":" + EncodeUtf8(score);
        out += ",\"gain\":" + EncodeUtf8(gain);
        out += ",\"title\":";
        AppendJsonText(out, text);
        out += ",\"edits\":[";
        for (std::size_t e = 0; e < edits.size(); ++e) {
            if (e > 0)
                out += ',';
            AppendJsonText(out, edits[e]);
        }
        out += "]}\n";
    };
    line(0, s.originalScoreText, u"0.00", title, {});
    for (std::size_t k = 0; k < s.suggestions.size(); ++k) {
        const TitleSuggestion &t = s.suggestions[k];
        line(k + 1, t.scoreText, t.gainText, t.title, t.edits);
    }
}

void WriteOut(const std::string &bytes)
{
    // Standard output may be buffered, so a full disk or closed pipe can go unnoticed here and
    // show up only at the flush that ends RunSuggest.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

// The output of each title of a batch, made by the workers, each title by one of them.
void SuggestBatch(const std::vector<TextView> &titles, const SuggestOptions &options, unsigned jobs,
                  const ScorerIndexes &indexes, const ThesaurusIndex &thesaurus, const SuggestionWords &words,
                  std::vector<std::string> &outputs)
{
    // Sized before the workers start and not resized while they run: each worker writes only the
    // element of its own index, so no lock is needed. It also empties the strings of the batch
    // before.
    outputs.assign(titles.size(), {});
    ForEachIndexOnThreads(titles.size(), jobs, [&] {
        return [&](std::size_t k) {
            const TitleSuggestions s = SuggestTitles(titles[k], options.count, indexes, thesaurus, words);
            if (options.jsonLines)
                AppendJsonLines(outputs[k], s, titles[k]);
            else
                AppendTextLines(outputs[k], s, titles[k]);
        };
    });
}

} // namespace

// The parser keeps references to the fields of options and fills them while parsing, so options
// must outlive app's parse.
CLI::App *AddSuggestCommand(CLI::App &app, SuggestOptions &options)
{
    auto *command = app.add_subcommand(
        "suggest", "Suggest rewrites of each title that score higher: for each title a line of its own (rank 0), then "
                   "one per suggestion, best first: rank, score, gain, title, edits (tab-separated)");
    command->add_option("TITLE", options.titles, "titles to rewrite (quote each title)")->type_name("");
    // Set through a function so that the optional stays empty when the option is not given;
    // RunSuggest opens no input then.
    command
        ->add_option_function<std::string>(
            "--file", [&options](const std::string &file) { options.titlesFile = file; },
            "read titles from FILE, one per line (\"-\": standard input), after those given as arguments")
        ->type_name("FILE");
    command->add_option("--count", options.count, "suggestions per title at most, 1 to 1000 (default: 10)")
        ->type_name("N")
        ->check(CLI::Range(std::size_t(1), std::size_t(1000)).description(""));
    AddTextOrJsonFormat(*command, options.jsonLines,
                        "output format: text (the default, also txt: tab-separated lines) or jsonl (one object per "
                        "line: input, rank, score, gain, title, edits)");
    AddFileOption(*command, "--power-words", options.powerWordsFile,
                  "power-word list to use instead of the program's own");
    AddFileOption(*command, "--thesaurus", options.thesaurusFile,
                  "thesaurus in the MyThes text format to use instead of the program's own");
    // The range refuses 0, so a value of 0 in options.jobs can only mean that the option was not
    // given.
    command->add_option("-j,--jobs", options.jobs, "parallel workers, 1 to 1024 (default: one per core)")
        ->type_name("N")
        ->check(CLI::Range(1u, 1024u).description(""));
    return command;
}

void RunSuggest(const SuggestOptions &options)
{
    // The thesaurus is asked for only when no other is named. The scoring data is needed even with
    // a power-word list of the user's own, because the WordNet and lexicon files still come from
    // the data folder.
    const DataPaths paths = PrepareDataFolder(NeededData{.scoring = true, .thesaurus = !options.thesaurusFile});
    const std::filesystem::path thesaurusFile =
        options.thesaurusFile ? std::filesystem::path(*options.thesaurusFile) : paths.ThesFile;
    const std::filesystem::path powerWordsFile =
        options.powerWordsFile ? std::filesystem::path(*options.powerWordsFile) : paths.PowerWordsFile;
    // A missing list that the user named is reported here, before the indexes are taken and the
    // words are read from it.
    if (options.powerWordsFile && IsMissingPowerWordsFile(powerWordsFile))
        throw QuilloraError(CannotOpenFileMessage(*options.powerWordsFile, SystemReason(ENOENT)));
    std::optional<TitleStream> input;
    // The input is checked ahead of the indexes, so that a problem found here ends the command
    // before that work and before any output.
    if (options.titlesFile) {
        input.emplace(std::vector<std::string>{*options.titlesFile});
        input->CheckInputs();
    }
    ScorerFiles files;
    files.powerWordsFile = powerWordsFile;
    files.sentiment.wordNetFile = paths.WordNetFile;
    files.sentiment.lexiconFile = paths.lexiconFile;
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    const auto thesaurus = CachedThesaurus(thesaurusFile);
    const SuggestionWords words =
        SuggestionWords::Prepare(ReadPowerWordsForEditorPanel(powerWordsFile), *indexes.partOfSpeech);
    // hardware_concurrency may return 0 when the number of cores is unknown; at least one worker
    // is used then.
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());

    std::vector<std::string> outputs;
    // Owns the decoded titles. The views are made only after the last push_back, because growth of
    // the vector could move the strings they point to, and it must live until the batch is done.
    std::vector<Text> given;
    for (const std::string &title : options.titles)
        given.push_back(DecodeUtf8(title));
    std::vector<TextView> titles(given.begin(), given.end());
    // Titles given as arguments form a single batch, however many there are; TitlesPerBatch limits
    // only those read from the file.
    if (!titles.empty()) {
        SuggestBatch(titles, options, jobs, indexes, *thesaurus, words, outputs);
        for (const std::string &o : outputs)
            WriteOut(o);
    }
    if (input) {
        TitleBatch batch;
        // The titles of a batch are worked on and printed before Next fills the same batch again.
        while (input->Next(batch, TitlesPerBatch, std::size_t(64) << 20)) {
            SuggestBatch(batch.titles, options, jobs, indexes, *thesaurus, words, outputs);
            for (const std::string &o : outputs)
                WriteOut(o);
        }
    }
    // Pushes out what is still buffered, so that a failed write becomes an error rather than a
    // silent loss at exit.
    if (std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

} // namespace quillora::cli
