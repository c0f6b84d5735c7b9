// Build step: the carried sentiment lexicon from the published SentiWordNet file. Only its data
// lines are compressed; lines are separated by CR LF with none after the last.

#include "analysis/LexiconCompressor.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SENTIWORDNET OUT\n", argv[0]);
        return 2;
    }
    try {
        using namespace quillora;
        const Text text = DecodeWindows1252(ReadFileBytes(argv[1]));
        const auto lines = SentiWordNetDataLines(SplitLineViews(text));
        Text out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out += u"\r\n";
            out += CompressSentiWordNetLine(lines[i]);
        }
        WriteFileAtomic(argv[2], EncodeWindows1252(out));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-lexicon-tool: %s\n", e.what());
        return 1;
    }
    return 0;
}
