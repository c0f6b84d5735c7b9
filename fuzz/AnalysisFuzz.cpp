// Fuzz target: the whole analysis of a title, written in every output format of the command-line
// tool. The title is the input in UTF-8; the scorers use small lists written once at start.

#include "FuzzInput.h"

#include "analysis/TitleAnalysis.h"
#include "cli/OutputFormats.h"
#include "common/Codecs.h"
#include "common/FileIO.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Filled once by LLVMFuzzerInitialize and then passed to AnalyzeTitle for every input.
quillora::ScorerFiles gFiles;

} // namespace

// libFuzzer calls this once before the first input, so the list files exist by the time a title is
// scored.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    using namespace quillora;
    // The process id keeps fuzzers running side by side from writing to each other's lists.
    const auto dir = std::filesystem::temp_directory_path() / ("quillora-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    gFiles.powerWordsFile = dir / "PowerWordsData.txt";
    gFiles.sentiment.wordNetFile = dir / "SentiWordNetCompressed.txt";
    gFiles.sentiment.lexiconFile = dir / "lexicon.txt";
    // The lists overlap on purpose-sized cases: "free" is an entry alone and inside "free gift",
    // and one line is empty.
    WriteFileAtomic(gFiles.powerWordsFile, "free\r\nwin\r\nfree gift\r\nsecret\r\n\r\nthe best\r\n");
    WriteFileAtomic(gFiles.sentiment.wordNetFile,
                    "a|0.125|0|#able#good#\r\nn|0|0.5|#dread#fear#\r\nv|0.25|0|#win#\r\nn|0.5|0|#free gift#\r\n"
                    "r|0|0.25|#badly#\r\n");
    WriteFileAtomic(gFiles.sentiment.lexiconFile,
                    "able JJ\r\ngood JJ NN\r\ndread NN VB\r\nwin VB NN\r\nfree JJ VB\r\ngift NN\r\nbadly RB\r\n"
                    "the DT\r\nbest JJS\r\nis VBZ\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    // Any bytes are accepted as input, an empty title included; trimming happens before both the
    // analysis and the output, so they see the same text.
    const Text title = Trim(DecodeUtf8(fuzz::Bytes(data, size)));
    const TitleAnalysis analysis = AnalyzeTitle(title, gFiles);
    QUILLORA_FUZZ_CHECK(analysis.overallScore >= 0 && analysis.overallScore <= 100);
    for (const cli::OutputFormat format :
         {cli::OutputFormat::Csv, cli::OutputFormat::Txt, cli::OutputFormat::Jsonl, cli::OutputFormat::Qrlx}) {
        // The head and the title's output go into one string, so the check below fails only when
        // both are empty.
        std::string out = cli::OutputHead(format, 1);
        cli::AppendTitleOutput(out, format, 0, title, analysis);
        QUILLORA_FUZZ_CHECK(!out.empty());
    }
    return 0;
}
