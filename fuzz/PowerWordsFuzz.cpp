// Fuzz target: the power-word file as the scorer and the editors read it, and the power score of
// a title against it, checked against the plain step-by-step scorer.
// Input: the list's bytes, byte 0x01, the title in UTF-8.

#include "FuzzInput.h"

#include "analysis/PowerWordIndex.h"
#include "common/Codecs.h"
#include "reference/PowerScoreReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    std::string_view rest = fuzz::Bytes(data, size);
    const std::string_view list = fuzz::TakePart(rest);
    const Text title = DecodeUtf8(rest);

    (void)DecodeTextFile(list);
    const PowerWordIndex index(list);
    Text fast;
    Text plain;
    const long double p = GetPowerScoreWithIndex(title, fast, index);
    const long double q = reference::PowerScoreReference(title, plain, list);
    QUILLORA_FUZZ_CHECK(p == q && fast == plain);
    return 0;
}
