/*
 * Looks up words in the thesaurus and prints their synonyms, each marked as a power word or not,
 * as tab-separated or JSON lines. ArgumentsWithLiteralWords works on the raw arguments, so it has
 * to run before the parser that fills the options. RunSynonyms then picks the data files, builds
 * the power-word keys, searches for one word after another and gathers the whole output in one
 * string. Nothing is printed until the last search is done, so an error during a lookup leaves
 * standard output empty.
 */
#include "cli/SynonymsCommand.h"

#include "cli/CliStartup.h"
#include "cli/CommandOptions.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "editor/Thesaurus.h"
#include "powerwords/PowerWordStore.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>

namespace quillora::cli {
namespace {

// The query is repeated at the start of each row, which tells the rows of several words apart. A
// list without rows adds nothing.
void AppendText(std::string &out, const std::string &word, const SynonymList &list)
{
    for (const SynonymRow &row : list.rows) {
        out += word;
        out += '\t';
        out += row.wordType;
        out += '\t';
        out += row.word;
        out += row.powerWord ? "\tyes\n" : "\tno\n";
    }
}

// The ordered type keeps the keys in the order they are set here; the plain json type would sort
// them by name.
void AppendJsonLine(std::string &out, const std::string &word, const SynonymList &list)
{
    nlohmann::ordered_json j;
    j["word"] = word;
    // Made an array explicitly: a default value would be null, and a word without rows would print
    // null instead of [].
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const SynonymRow &row : list.rows)
        rows.push_back({{"type", row.wordType}, {"alternate", row.word}, {"power_word", row.powerWord}});
    j["synonyms"] = std::move(rows);
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += '\n';
}

} // namespace

CLI::App *AddSynonymsCommand(CLI::App &app, SynonymsOptions &options)
{
    auto *command = app.add_subcommand(
        "synonyms", "Show the title editor's synonym rows for each word: word, type, alternate word, power word "
                    "(yes or no), tab-separated; nothing for a word without an entry");
    command->add_option("WORD", options.words, "words or phrases to look up (quote phrases)")
        ->required()
        ->type_name("");
    AddTextOrJsonFormat(*command, options.jsonLines,
                        "output format: text (the default; also txt) or jsonl (one object per word, an empty list "
                        "for a word without an entry)");
    AddFileOption(*command, "--power-words", options.powerWordsFile,
                  "power-word list to colour with instead of the program's own");
    AddFileOption(*command, "--thesaurus", options.thesaurusFile,
                  "thesaurus in the MyThes text format to use instead of the program's own");
    command->add_flag("--verbose", options.verbose, "say on standard error when the data folder cannot be used");
    return command;
}

// Example: "tool synonyms --thesaurus f well -off" becomes "tool synonyms --thesaurus f -- well
// -off". The option and its value are stepped over, "well" is the first word, and "-off" after it
// is no longer read as an option.
std::vector<std::string> ArgumentsWithLiteralWords(const CLI::App &command, std::vector<std::string> args)
{
    // The command must be the first argument after the program's name; otherwise the arguments go
    // back unchanged.
    if (args.size() < 2 || !command.check_name(args[1]))
        return args;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--")
            return args; // the words follow already
        // A lone "-" is a word, not an option.
        if (a.size() > 1 && a[0] == '-') {
            // An option: its value, when it takes one and is not joined to it by "=", is skipped.
            const std::string name = a.substr(0, a.find('='));
            const CLI::Option *option = command.get_option_no_throw(name);
            // With "--thesaurus f" the name is the whole argument and a value is expected, so f is
            // skipped as well. "--thesaurus=f" holds its value already, and a flag such as
            // --verbose expects none.
            if (option != nullptr && name.size() == a.size() && option->get_items_expected_min() > 0)
                ++i;
            continue;
        }
        // The first word: it and everything after it are words.
        std::vector<std::string> out(args.begin(), args.begin() + std::ptrdiff_t(i));
        out.emplace_back("--");
        bool dropped = false;
        for (std::size_t k = i; k < args.size(); ++k) {
            // "well -- -off" gives "-- well -off": the user's own "--" is replaced by the one put
            // in front. A second "--" stays and is looked up as a word.
            if (args[k] == "--" && !dropped) {
                dropped = true;
                continue;
            }
            out.push_back(args[k]);
        }
        return out;
    }
    // No word was found, only options or nothing; the parser gets the arguments as they are and
    // can report the missing WORD.
    return args;
}

void RunSynonyms(const SynonymsOptions &options)
{
    // Data for which the user named a file is not asked for; with both files given, neither kind
    // is needed.
    const DataPaths paths = PrepareDataFolder(
        NeededData{.scoring = !options.powerWordsFile, .thesaurus = !options.thesaurusFile}, options.verbose);
    const std::filesystem::path thesaurus =
        options.thesaurusFile ? std::filesystem::path(*options.thesaurusFile) : paths.ThesFile;
    const std::filesystem::path powerWordsFile =
        options.powerWordsFile ? std::filesystem::path(*options.powerWordsFile) : paths.PowerWordsFile;
    // A list given that cannot be read is an error; the editor reads a missing one as empty.
    if (options.powerWordsFile && IsMissingPowerWordsFile(powerWordsFile))
        throw QuilloraError(CannotOpenFileMessage(*options.powerWordsFile, SystemReason(ENOENT)));
    const PowerWordKeys powerWords(ReadPowerWordsForEditorPanel(powerWordsFile));
    const auto index = CachedThesaurus(thesaurus);

    std::string out;
    for (const std::string &word : options.words) {
        const SynonymList list = index->Search(DecodeUtf8(word), powerWords);
        if (options.jsonLines)
            AppendJsonLine(out, word, list);
        else
            AppendText(out, word, list);
    }
    // An empty output is no error: in text form, words without an entry leave nothing to write.
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
    // Catches a write that fails only when the buffer is emptied.
    if (std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

} // namespace quillora::cli
