// The quillora Python module: the analysis of the command-line tool's JSON lines as dicts, the
// synonyms and the rewrite suggestions, from the data the program carries (read in memory, nothing
// written) or from a data folder of the user's.

#include "analysis/TitleInsights.h"
#include "app/DataPaths.h"
#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "cli/InsightsOutput.h"
#include "cli/OutputFormats.h"
#include "common/Codecs.h"
#include "common/ParallelIndexes.h"
#include "common/QuilloraError.h"
#include "editor/Thesaurus.h"
#include "editor/TitleSuggestions.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/PowerWordsFirstStart.h"
#include "python/BlockScoring.h"
#include "python/PythonText.h"
#include "python/ResultObjects.h"
#include "titles/RecordValues.h"
#include "titles/TitleResultFields.h"

#include <nlohmann/json.hpp>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;
using namespace quillora;

namespace {

// Longest title scored, in UTF-16 code units, as the command-line tool takes them.
constexpr std::size_t MaxTitleChars = std::size_t(1) << 20;

// Where the scorers, the thesaurus and the power words are read from.
class Session {
public:
    // The data the program carries, as copies in memory: nothing is written.
    Session() : paths_(MakeDataPaths({}))
    {
        UseCopiesInMemoryForMissingFiles(paths_, CarriedDataSets(paths_), FirstStartPowerWordsBytes(), true);
    }
    // A data folder: its files as the user edited them; missing ones are written as at first start.
    explicit Session(const std::filesystem::path &folder) : paths_(MakeDataPaths(folder))
    {
        // The folder comes first, so that the files written below have a place; one that exists
        // already is no error.
        std::filesystem::create_directories(folder);
        std::vector<CarriedDataSet> missing;
        // Only sets whose target does not exist are collected, so a file the user has edited is
        // not handed to the writer.
        for (CarriedDataSet &set : CarriedDataSets(paths_))
            if (!std::filesystem::exists(set.target))
                missing.push_back(std::move(set));
        WriteMissingDataFiles(missing);
        WriteMissingPowerWordsFile(paths_);
    }

    // The files one call scores with: the session's own, or the caller's power-word list in place
    // of the session's. They are returned by value, so a call's choice leaves the session as it
    // was for other calls.
    ScorerFiles Files(const std::optional<std::string> &powerWords) const
    {
        ScorerFiles files{paths_.PowerWordsFile, SentimentFiles{paths_.WordNetFile, paths_.lexiconFile}};
        if (powerWords) {
            // Tested before any scoring, so a wrong path fails at once with the system's "no such
            // file" reason in the message.
            if (IsMissingPowerWordsFile(*powerWords))
                throw QuilloraError(CannotOpenFileMessage(*powerWords, SystemReason(ENOENT)));
            files.powerWordsFile = *powerWords;
        }
        return files;
    }
    const DataPaths &paths() const { return paths_; }

private:
    DataPaths paths_;
};

// The one session behind the module's free functions, shared by their calls until the process
// ends. Should its constructor throw, the next call tries again, as C++ does for a local static.
Session &CarriedSession()
{
    static Session session; // made at the first call, so importing the module costs nothing
    return session;
}

// Builds the Python value of a JSON value, calling itself for the items of arrays and objects. An
// object's keys go into the dict in the order the ordered JSON holds them. It makes Python
// objects, so the caller must hold the interpreter's lock.
py::object ToPython(const nlohmann::ordered_json &j)
{
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::null:
        return py::none();
    case nlohmann::ordered_json::value_t::boolean:
        return py::bool_(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
        return py::int_(j.get<std::int64_t>());
    // Kept apart from signed numbers, because a value such as 2 ** 64 - 1 does not fit a signed
    // 64-bit integer.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return py::int_(j.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float: {
        // The line writes a number that is not finite as null.
        const double x = j.get<double>();
        // Both branches are wrapped as py::object because a conditional expression needs one
        // common type.
        return std::isfinite(x) ? py::object(py::float_(x)) : py::object(py::none());
    }
    case nlohmann::ordered_json::value_t::string:
        return python::TextObject(DecodeUtf8(j.get_ref<const std::string &>()));
    case nlohmann::ordered_json::value_t::array: {
        py::list list;
        for (const auto &v : j)
            list.append(ToPython(v));
        return list;
    }
    case nlohmann::ordered_json::value_t::object: {
        py::dict dict;
        for (const auto &[key, value] : j.items())
            dict[py::str(key)] = ToPython(value);
        return dict;
    }
    // Binary and discarded values, for which the cases above have no match, become None.
    default:
        return py::none();
    }
}

// Decodes and trims titles that came as UTF-8 strings, keeping their order. Any title over the
// limit fails the whole call, before scoring begins.
std::vector<Text> TitleTexts(const std::vector<std::string> &titles)
{
    std::vector<Text> texts;
    texts.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Trimmed before it is measured, so blanks around a title do not count towards the limit.
        // A title of exactly 1048576 units still passes.
        Text t = Trim(DecodeUtf8(titles[i]));
        if (t.size() > MaxTitleChars)
            throw py::value_error("Title " + std::to_string(i + 1) + " is longer than " +
                                  std::to_string(MaxTitleChars) + " characters.");
        texts.push_back(std::move(t));
    }
    return texts;
}

// The output lines of titles in a format of the command-line tool, made by `jobs` workers
// without the interpreter's lock.
std::vector<std::string> OutputLines(const Session &session, const std::vector<Text> &titles, cli::OutputFormat format,
                                     bool insights, const std::optional<std::string> &powerWords, unsigned jobs)
{
    // One line for each title, made before the workers start: each index writes its own element,
    // so no lock is needed and the output keeps the order of titles whichever worker ends first.
    std::vector<std::string> lines(titles.size());
    const ScorerFiles files = session.Files(powerWords);
    // No Python object may be touched from here to the end of the function; the lock is taken back
    // on leaving it, also by an exception. The files were chosen above and the titles are plain
    // C++ texts.
    py::gil_scoped_release unlocked;
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    ForEachIndexOnThreads(titles.size(), jobs, [&] {
        // Each call of the outer function makes an inner one with a TitleValues of its own, reused
        // from title to title. The inner one is mutable because it writes to that copy.
        return [&, values = TitleValues()](std::size_t i) mutable {
            AnalyzeTitleValues(titles[i], indexes, values);
            if (insights) {
                // Reads the cell found by the analysis just made, so it has to follow
                // AnalyzeTitleValues for the same title.
                const TitleInsights found = GetTitleInsights(titles[i], values.FoundCell(), files.sentiment);
                cli::AppendTitleOutput(lines[i], format, i, titles[i], values, &found);
            } else {
                cli::AppendTitleOutput(lines[i], format, i, titles[i], values);
            }
        };
    });
    return lines;
}

// Titles scored at a time without the interpreter's lock, before their dicts are built with it.
constexpr std::size_t TitlesPerBatch = 4096;

// The titles of a call: their texts, trimmed (views into one text of them all), and for each the
// str given when it equals its text.
struct CallTitles {
    Text all;
    std::vector<TextView> texts;
    // Null where the text differs from the object given: after trimming, after a replaced
    // surrogate, or for bytes.
    std::vector<PyObject *> same; // borrowed from items
    py::object items;
};

// Reads the titles in two passes: the first adds up the room they may need, the second appends,
// trims and checks each one. Nothing is scored yet, so a wrong type or a title too long ends the
// call before any work is done.
CallTitles ReadTitles(py::handle titles)
{
    // A str is itself a sequence, so without this test "abc" would be taken as the three titles
    // "a", "b" and "c".
    if (PyUnicode_Check(titles.ptr()) || PyBytes_Check(titles.ptr()))
        throw py::type_error("titles must be a sequence of str, not one str");
    CallTitles t;
    // A list or tuple comes back as itself with a new reference; any other iterable, such as a
    // generator, is read once into a new list.
    t.items = py::reinterpret_steal<py::object>(PySequence_Fast(titles.ptr(), "titles must be a sequence of str"));
    if (!t.items)
        throw py::error_already_set();
    const auto n = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(t.items.ptr()));
    PyObject **items = PySequence_Fast_ITEMS(t.items.ptr());
    // Room for them all first: the views stay valid.
    std::size_t room = 0;
    // An object of a wrong type adds 0 here and is reported by the loop below, which knows its
    // position.
    for (std::size_t i = 0; i < n; ++i)
        room += python::MostTitleUnits(items[i]);
    t.all.reserve(room);
    std::vector<std::pair<std::size_t, std::size_t>> spans; // of each trimmed title in all
    spans.reserve(n);
    t.same.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        bool exact = false;
        // Where this title starts in the joined text; what is appended next belongs to it alone.
        const std::size_t at = t.all.size();
        python::AppendTitleText(t.all, items[i], i + 1, exact);
        const TextView text = TextView(t.all).substr(at);
        const TextView trimmed = TrimView(text);
        // The limit applies to the trimmed title, the same measure TitleTexts uses.
        if (trimmed.size() > MaxTitleChars)
            throw py::value_error("Title " + std::to_string(i + 1) + " is longer than " +
                                  std::to_string(MaxTitleChars) + " characters.");
        // The str is reused only if decoding changed nothing and trimming removed nothing. " abc"
        // has 4 units and 3 after trimming, so it gets null and needs a new str.
        t.same.push_back(exact && trimmed.size() == text.size() ? items[i] : nullptr);
        // The trimmed view points into the untrimmed one, so the difference of their starts is the
        // number of leading blanks. With a title starting at 10 and two blanks before "hi", the
        // span is 12 and 2.
        spans.emplace_back(at + std::size_t(trimmed.data() - text.data()), trimmed.size());
    }
    t.texts.reserve(n);
    for (const auto &[at, size] : spans)
        t.texts.push_back(TextView(t.all).substr(at, size));
    return t;
}

// The cyclic garbage collector paused while many dicts and lists are made that hold no cycle.
class CollectorPause {
public:
    // PyGC_Disable tells whether the collector was on. One the user had turned off is therefore
    // left off at the end, and a pause inside another leaves the turning on to the outer one.
    CollectorPause() : wasOn_(PyGC_Disable() != 0) {}
    ~CollectorPause()
    {
        if (wasOn_)
            PyGC_Enable();
    }
    CollectorPause(const CollectorPause &) = delete;
    CollectorPause &operator=(const CollectorPause &) = delete;

private:
    bool wasOn_;
};

// A title's values, and for values whose record does not read back plainly its analysis and the
// record values, which view the other two.
struct ScoredTitle {
    TitleValues values; // its storage serves the title at this place of the next batch
    // Set anew for each title. When true, analysis and record may still hold an earlier batch's
    // title and must not be read.
    bool plain = true;
    TitleAnalysis analysis;
    RecordValues record;
    // Filled only in calls that ask for insights.
    std::optional<TitleInsights> insights;
};

// Scores the titles in batches. In each, the workers fill scored without the interpreter's lock,
// then this thread turns the places into dicts with the lock held. 10000 titles make batches of
// 4096, 4096 and 1808, so the intermediate results take room for 4096 titles at most, while the
// dicts gather in a list in the order given.
py::list Analyze(const Session &session, py::handle titleObjects, const std::optional<std::string> &powerWords,
                 bool insights, unsigned jobs)
{
    const CallTitles titles = ReadTitles(titleObjects);
    const std::vector<TextView> &texts = titles.texts;
    const ScorerFiles files = session.Files(powerWords);
    // Made at full length with null slots, which are filled by index below. If an exception ends
    // the call early, freeing the list passes over the slots still null.
    auto results = py::reinterpret_steal<py::list>(PyList_New(static_cast<Py_ssize_t>(texts.size())));
    if (!results)
        throw py::error_already_set();
    python::ResultDictMaker maker(texts.size());
    const py::str insightsKey("insights");
    // Taken in the first batch, where the lock is released, and kept for the later ones, so one
    // call scores its titles with the same indexes. A call without titles does not take them.
    std::optional<ScorerIndexes> indexes;
    // As many places as the largest batch needs: 3 for a call of 3 titles, 4096 for one of 10000.
    std::vector<ScoredTitle> scored(std::min(TitlesPerBatch, texts.size()));
    for (std::size_t start = 0; start < texts.size(); start += TitlesPerBatch) {
        const std::size_t n = std::min(TitlesPerBatch, texts.size() - start);
        {
            // This block ends before the dicts are built, which gives the lock back in time.
            py::gil_scoped_release unlocked;
            if (!indexes)
                indexes = TakeScorerIndexes(files);
            ForEachIndexOnThreads(n, jobs, [&] {
                return [&](std::size_t i) {
                    const TextView title = texts[start + i];
                    // Each index has a place of its own in scored, so the workers share no result.
                    ScoredTitle &s = scored[i];
                    AnalyzeTitleValues(title, *indexes, s.values);
                    // Asked of the values just analyzed; the answer also picks the maker's method
                    // below, so both loops must use the same flag.
                    s.plain = s.values.RecordReadsBackPlainly();
                    if (!s.plain) {
                        // The slower way, for records that do not read back plainly: both parts
                        // are kept in the place until its dict is made.
                        s.analysis = ComposeTitleAnalysis(title, s.values);
                        s.record.Read(s.values);
                    }
                    if (insights)
                        s.insights = GetTitleInsights(title, s.values.FoundCell(), files.sentiment);
                };
            });
        }
        // Made anew in each batch, so the collector is on again, if it was before, while the next
        // batch is scored and other Python threads run.
        const CollectorPause paused;
        for (std::size_t i = 0; i < n; ++i) {
            const ScoredTitle &s = scored[i];
            py::dict d = s.plain ? maker.MakeOfValues(texts[start + i], s.values, titles.same[start + i])
                                 : maker.Make(texts[start + i], s.analysis, s.record, titles.same[start + i]);
            // The same flag had the workers fill s.insights, so the optional holds a value here.
            if (insights)
                d[insightsKey] = ToPython(cli::InsightsJson(*s.insights));
            // PyList_SET_ITEM takes over the reference, hence the release. It does not drop an old
            // item, which is right only because each slot is null until now and is filled once.
            PyList_SET_ITEM(results.ptr(), static_cast<Py_ssize_t>(start + i), d.release().ptr());
        }
    }
    return results;
}

py::bytes FormatLines(const Session &session, const std::vector<std::string> &titles, const std::string &format,
                      bool heading, bool insights, const std::optional<std::string> &powerWords, unsigned jobs)
{
    const std::optional<cli::OutputFormat> f = cli::ParseOutputFormat(format);
    // Qrlx is a format the parser knows but this function does not offer, so it gets the same
    // error as an unknown name.
    if (!f || *f == cli::OutputFormat::Qrlx)
        throw py::value_error("format must be csv, txt or jsonl, not \"" + format + "\"");
    // With no titles the result is just this heading, or empty bytes without one.
    std::string out = heading ? cli::OutputHead(*f, 0, insights) : std::string();
    for (const std::string &line : OutputLines(session, TitleTexts(titles), *f, insights, powerWords, jobs))
        out += line;
    return py::bytes(out);
}

// The encodings by the names Python gives them.
constexpr std::pair<TextEncoding, const char *> EncodingNames[] = {{TextEncoding::Windows1252, "cp1252"},
                                                                   {TextEncoding::Utf8, "utf-8"},
                                                                   {TextEncoding::Utf16LE, "utf-16-le"},
                                                                   {TextEncoding::Utf16BE, "utf-16-be"}};

// The reverse of EncodingNamed, over the same table: an encoding added there is known to both. One
// that is not listed gives an empty name.
const char *EncodingName(TextEncoding e)
{
    for (const auto &[encoding, name] : EncodingNames)
        if (encoding == e)
            return name;
    return "";
}

// The spelling must match the table exactly: "utf-8" is found, "UTF-8" and "utf8" raise
// ValueError.
TextEncoding EncodingNamed(const std::string &name)
{
    for (const auto &[encoding, n] : EncodingNames)
        if (name == n)
            return encoding;
    throw py::value_error("encoding must be cp1252, utf-8, utf-16-le or utf-16-be, not \"" + name + "\"");
}

// Scores a block of a file of titles, handing the output to write (a callable taking bytes).
py::dict ScoreFileBlock(const Session &session, const py::bytes &data, const py::object &write, const std::string &name,
                        bool atStart, bool cut, const std::optional<std::string> &encoding, const std::string &format,
                        bool heading)
{
    const std::optional<cli::OutputFormat> f = cli::ParseOutputFormat(format);
    if (!f || *f == cli::OutputFormat::Qrlx)
        throw py::value_error("format must be csv, txt or jsonl, not \"" + format + "\"");
    python::BlockReading reading{name, atStart, cut, std::nullopt};
    if (encoding)
        reading.encoding = EncodingNamed(*encoding);
    char *bytes = nullptr;
    Py_ssize_t size = 0;
    // Gives a pointer into the bytes object, not a copy. As the size is asked for too, zero bytes
    // inside are accepted, which UTF-16 text is full of.
    if (PyBytes_AsStringAndSize(data.ptr(), &bytes, &size) != 0)
        throw py::error_already_set();
    const ScorerFiles files = session.Files(std::nullopt);
    python::BlockReport report;
    {
        // The block's bytes may still be read without the lock: a bytes object does not change,
        // and the caller's reference keeps it for the whole call.
        py::gil_scoped_release unlocked;
        const ScorerIndexes indexes = TakeScorerIndexes(files);
        report = python::ScoreBlock(std::string_view(bytes, std::size_t(size)), reading, *f, heading, indexes,
                                    [&write](std::string_view piece) {
                                        // Scoring runs without the lock, so it is taken for each
                                        // piece, just long enough to call write. The piece is
                                        // copied into a new bytes object, which write may
                                        // therefore keep.
                                        py::gil_scoped_acquire locked;
                                        write(py::bytes(piece.data(), piece.size()));
                                    });
    }
    py::dict d;
    // None when the block showed no mark.
    d["mark"] = report.mark ? py::object(py::str(EncodingName(*report.mark))) : py::object(py::none());
    d["ascii"] = report.ascii;
    d["valid_utf8"] = report.validUtf8;
    d["encoding"] = EncodingName(report.encoding);
    d["scored"] = report.scored;
    d["lines"] = report.lines;
    d["titles"] = report.titles;
    // This one text lacks the file's name, so the full message is built around it; other problems,
    // and an empty one, pass as they are.
    d["problem"] = report.problem == "Not a text file" ? CannotOpenFileMessage(name, report.problem) : report.problem;
    d["problem_line"] = report.problemLine;
    return d;
}

// Looks the word up in the session's thesaurus, with the keys of its power-word list, and returns
// a dict for each row in the order found. The lock is held throughout, unlike in Suggest.
py::list Synonyms(const Session &session, const std::string &word)
{
    const PowerWordKeys keys(ReadPowerWordsForEditorPanel(session.paths().PowerWordsFile));
    const SynonymList list = CachedThesaurus(session.paths().ThesFile)->Search(DecodeUtf8(word), keys);
    py::list rows;
    for (const SynonymRow &row : list.rows) {
        py::dict d;
        d["type"] = row.wordType;
        d["alternate"] = row.word;
        d["power_word"] = row.powerWord;
        rows.append(d);
    }
    return rows;
}

// Finds rewrites without the lock and then builds their dicts with it.
py::list Suggest(const Session &session, const std::string &title, std::size_t count)
{
    // The same trimming and length limit as for a list of titles, so an error speaks of "Title 1".
    const std::vector<Text> texts = TitleTexts({title});
    // Declared outside the block below, so the suggestions outlive it and are read once the lock
    // is back.
    TitleSuggestions found;
    {
        py::gil_scoped_release unlocked;
        const ScorerFiles files = session.Files(std::nullopt);
        const ScorerIndexes indexes = TakeScorerIndexes(files);
        // Prepared with the part-of-speech index of the very indexes that SuggestTitles is given
        // next, so both work from one set.
        const SuggestionWords words =
            SuggestionWords::Prepare(ReadPowerWordsForEditorPanel(files.powerWordsFile), *indexes.partOfSpeech);
        found = SuggestTitles(texts[0], count, indexes, *CachedThesaurus(session.paths().ThesFile), words);
    }
    py::list out;
    for (std::size_t k = 0; k < found.suggestions.size(); ++k) {
        const TitleSuggestion &s = found.suggestions[k];
        py::dict d;
        // Ranks count from 1 in the order SuggestTitles returned.
        d["rank"] = k + 1;
        // The score comes as text and is parsed back, so Python gets the number at the text's
        // precision: "12.5" gives 12.5.
        d["score"] = std::stod(EncodeUtf8(s.scoreText));
        d["gain"] = std::stod(EncodeUtf8(s.gainText));
        d["title"] = EncodeUtf8(s.title);
        std::vector<std::string> edits;
        for (const Text &e : s.edits)
            edits.push_back(EncodeUtf8(e));
        d["edits"] = edits;
        out.append(d);
    }
    return out;
}

// Tells file errors from others by how the message begins, as the translator below goes by the
// text alone. If such a message is reworded, its opening must be changed here too, or Python
// callers get ValueError in place of OSError.
bool IsFileMessage(const std::string &message)
{
    // rfind with position 0 can match only at the start, so a message that merely contains one of
    // these phrases does not count.
    for (const char *start : {"Cannot open file", "Cannot read file", "Cannot create", "Cannot write file"})
        if (message.rfind(start, 0) == 0)
            return true;
    return false;
}

// Shared by DataFolder.analyze and the module's analyze, which take the same arguments.
constexpr const char *AnalyzeDoc =
    "analyze(titles, *, power_words=None, insights=False, jobs=1) -> list of dict\n\n"
    "Scores each title with the program's engine. Each dict holds the fields of a JSON line of\n"
    "'quillora-cli analyze --format jsonl' with the same values and types: title, cells, the four\n"
    "scores, the record's counts, texts and sentiment value, and 'insights' when asked for.\n"
    "power_words: a power-word list file to use instead of the program's own. jobs: worker threads\n"
    "(the interpreter's lock is released while they score).";

} // namespace

// The name must match that of the built extension module, because Python's import looks for an
// initialization function named after it.
PYBIND11_MODULE(_quillora, m)
{
    m.doc() = "Quillora: scores headlines and titles for their pull on readers, with the engine of the "
              "desktop program and quillora-cli.";
    // Handles the two types caught here. Any other exception leaves the function again, and
    // pybind11 hands it to the translators registered earlier, so py::value_error and the standard
    // exceptions keep their usual Python types.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const QuilloraError &e) {
            const std::string message = e.what();
            if (IsFileMessage(message))
                PyErr_SetString(PyExc_OSError, message.c_str());
            else
                PyErr_SetString(PyExc_ValueError, message.c_str());
        } catch (const std::filesystem::filesystem_error &e) {
            PyErr_SetString(PyExc_OSError, e.what());
        }
    });

    // The methods are the same free functions the module uses: their first parameter, the Session,
    // is filled with the Python object itself.
    py::class_<Session>(m, "DataFolder",
                        "A data folder of the user's: its power-word list, lexicons and thesaurus as edited. Files "
                        "missing there are written as the programs' first start writes them.")
        .def(py::init([](const std::string &path) { return Session(std::filesystem::path(path)); }), py::arg("path"))
        .def("analyze", &Analyze, py::arg("titles"), py::kw_only(), py::arg("power_words") = py::none(),
             py::arg("insights") = false, py::arg("jobs") = 1u, AnalyzeDoc)
        .def(
            "analyze_one",
            [](const Session &s, const py::str &title) {
                // Goes through Analyze as a tuple of one, so the result equals an item of
                // analyze(). The py::object holds a reference of its own to the dict before the
                // temporary list is freed.
                return py::object(Analyze(s, py::make_tuple(title), std::nullopt, false, 1)[0]);
            },
            py::arg("title"), "The analysis of one title, as one item of analyze().")
        .def("synonyms", &Synonyms, py::arg("word"), "The title editor's synonym rows for word.")
        .def("suggest", &Suggest, py::arg("title"), py::arg("count") = DefaultSuggestionCount,
             "Rewrites of title that score higher, best first.")
        .def("format_lines", &FormatLines, py::arg("titles"), py::kw_only(), py::arg("format") = "csv",
             py::arg("heading") = true, py::arg("insights") = false, py::arg("power_words") = py::none(),
             py::arg("jobs") = 1u, "The bytes quillora-cli analyze writes for titles.");

    // The free functions from here on that need a session pass CarriedSession(), so the first such
    // call pays for preparing the data.
    m.def(
        "analyze",
        [](const py::object &titles, const std::optional<std::string> &powerWords, bool insights, unsigned jobs) {
            return Analyze(CarriedSession(), titles, powerWords, insights, jobs);
        },
        py::arg("titles"), py::kw_only(), py::arg("power_words") = py::none(), py::arg("insights") = false,
        py::arg("jobs") = 1u, AnalyzeDoc);
    m.def(
        "analyze_one",
        [](const py::str &title) {
            return py::object(Analyze(CarriedSession(), py::make_tuple(title), std::nullopt, false, 1)[0]);
        },
        py::arg("title"), "analyze_one(title) -> dict\n\nThe analysis of one title, as one item of analyze().");
    // name, at_start and the other options are keyword-only; name and at_start have no default and
    // must be given. An encoding of None arrives as an empty optional.
    m.def(
        "score_file_block",
        [](const py::bytes &data, const py::object &write, const std::string &name, bool atStart, bool cut,
           const std::optional<std::string> &encoding, const std::string &format, bool heading) {
            return ScoreFileBlock(CarriedSession(), data, write, name, atStart, cut, encoding, format, heading);
        },
        py::arg("data"), py::arg("write"), py::kw_only(), py::arg("name"), py::arg("at_start"), py::arg("cut") = true,
        py::arg("encoding") = py::none(), py::arg("format") = "csv", py::arg("heading") = false,
        "score_file_block(data, write, *, name, at_start, cut=True, encoding=None, format='csv', heading=False) "
        "-> dict\n\nScores the titles of a block of a text file (bytes from a line's start to a line's end) and "
        "hands write() the output, a piece of bytes at a time; returns what the block showed of the file's "
        "encoding (mark, ascii, valid_utf8, encoding used), its line breaks and titles, whether it was scored, "
        "and a problem that stops the file (problem, problem_line in the block). The quillora.dask helpers "
        "use it.");
    // Needs no session. It lets a caller put a line of the whole file into the message, as
    // score_file_block reports lines within its block.
    m.def(
        "title_too_long_message",
        [](const std::string &name, std::size_t line) { return python::TitleTooLongMessage(name, line); },
        py::arg("name"), py::arg("line"), "The message for a title too long to score at a line of a file.");
    m.def(
        "synonyms", [](const std::string &word) { return Synonyms(CarriedSession(), word); }, py::arg("word"),
        "synonyms(word) -> list of dict\n\nThe title editor's synonym rows for word: type, alternate, power_word.");
    // The title arrives as a UTF-8 std::string, converted by pybind11, unlike analyze, which reads
    // the str objects themselves.
    m.def(
        "suggest", [](const std::string &title, std::size_t count) { return Suggest(CarriedSession(), title, count); },
        py::arg("title"), py::arg("count") = DefaultSuggestionCount,
        "suggest(title, count=10) -> list of dict\n\nRewrites of title that score higher, best first: rank, "
        "score, gain, title, edits; each score is analyze()'s for its title.");
    // pybind11 copies the titles into strings before the call and refuses a single str for the
    // vector, so the test at the top of ReadTitles has no counterpart in FormatLines.
    m.def(
        "format_lines",
        [](const std::vector<std::string> &titles, const std::string &format, bool heading, bool insights,
           const std::optional<std::string> &powerWords, unsigned jobs) {
            return FormatLines(CarriedSession(), titles, format, heading, insights, powerWords, jobs);
        },
        py::arg("titles"), py::kw_only(), py::arg("format") = "csv", py::arg("heading") = true,
        py::arg("insights") = false, py::arg("power_words") = py::none(), py::arg("jobs") = 1u,
        "format_lines(titles, *, format='csv', heading=True, ...) -> bytes\n\nThe bytes quillora-cli analyze "
        "writes for titles (csv, txt or jsonl).");
}
