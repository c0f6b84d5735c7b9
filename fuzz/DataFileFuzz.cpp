// Fuzz target: the data-file reader and the text routines that take text from files and cells.

#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "titles/DataFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr quillora::TextView Tags[] = {quillora::tags::senti_polarity, quillora::tags::word_count, u"a", u"z", u"b"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        const TitleTable table = ParseDataFileBytes(bytes, "fuzz.qrlx");
        if (table.rows.size() > size)
            __builtin_trap(); // every loaded row needs a line of its own
    } catch (const QuilloraError &) {
    }

    const Text text = DecodeDetectingBom(bytes, TextEncoding::Utf8).text;
    (void)MySpecialClean(text, true);
    (void)MySpecialClean(text, false);
    (void)StripHTML(text);
    (void)ReplaceHTMLCodes(text);
    for (TextView tag : Tags)
        (void)ParseITags(text, tag);
    // A tag taken from the input itself: its first line, up to 8 characters.
    const std::size_t end = text.find_first_of(u"\r\n");
    (void)ParseITags(text, TextView(text).substr(0, std::min<std::size_t>(end, 8)));
    (void)DecodeCellText(EncodeCellText(text));
    return 0;
}
