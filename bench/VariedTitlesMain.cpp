// Prints varied titles, one a line: quillora_varied_titles COUNT [SEED]. The same lines as
// scripts/varied-titles.py prints for the same count and seed.

#include "VariedTitles.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exits with 2 for bad arguments, 1 when the final flush fails and 0 otherwise. Titles go to
// stdout and messages to stderr, so redirected output holds titles only.
int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quillora_varied_titles COUNT [SEED]\n");
        return 2;
    }
    char *end = nullptr;
    const unsigned long long count = std::strtoull(argv[1], &end, 10);
    // strtoull stops at the first character it cannot use, so "12x" leaves end at the x. An empty
    // argument leaves end at the terminator and needs its own test.
    if (*argv[1] == '\0' || *end != '\0') {
        std::fprintf(stderr, "quillora_varied_titles: COUNT must be a whole number\n");
        return 2;
    }
    unsigned long seed = quillora::bench::DefaultTitleSeed;
    if (argc == 3) {
        seed = std::strtoul(argv[2], &end, 10);
        // Where unsigned long has 64 bits, a larger seed would otherwise be cut to its low 32 bits
        // by the cast below.
        if (*argv[2] == '\0' || *end != '\0' || seed > 0xffffffffUL) {
            std::fprintf(stderr, "quillora_varied_titles: SEED must be a whole number below 2^32\n");
            return 2;
        }
    }
    std::string out;
    quillora::bench::ForEachVariedTitle(std::size_t(count), std::uint32_t(seed), quillora::bench::CarriedTitleWords(),
                                        [&](std::string_view title) {
                                            out += title;
                                            out += '\n';
                                            // Titles are gathered into blocks of about 1 MiB,
                                            // which keeps memory bounded for large counts; the
                                            // write after the loop sends the remainder.
                                            if (out.size() >= (1u << 20)) {
                                                std::fwrite(out.data(), 1, out.size(), stdout);
                                                out.clear();
                                            }
                                        });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
