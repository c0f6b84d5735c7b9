// Fuzz target: the thesaurus reader and a search in it.
// Input: the query in UTF-8, byte 0x01, the thesaurus file's bytes.

#include "FuzzInput.h"

#include "common/Codecs.h"
#include "editor/PowerWordKeys.h"
#include "editor/Thesaurus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    std::string_view rest = fuzz::Bytes(data, size);
    const Text query = DecodeUtf8(fuzz::TakePart(rest));
    static const PowerWordKeys keys(std::vector<Text>{u"free", u"win", u"secret"});

    const auto index = ThesaurusIndex::FromBytes(rest);
    (void)index->Search(query, keys);
    (void)index->EntryCount();
    return 0;
}
