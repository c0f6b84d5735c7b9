// Fuzz target: the thesaurus reader and a search in it.
// Input: the query in UTF-8, byte 0x01, the thesaurus file's bytes.

#include "FuzzInput.h"

#include "common/Codecs.h"
#include "editor/PowerWordKeys.h"
#include "editor/Thesaurus.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    std::string_view rest = fuzz::Bytes(data, size);
    const Text query = DecodeUtf8(fuzz::TakePart(rest));
    static const PowerWordKeys keys(std::vector<Text>{u"free", u"win", u"secret"});

    const auto index = ThesaurusIndex::FromBytes(rest);
    (void)index->Search(query, keys);
    (void)index->EntryCount();

    // The index from its image as a damaged cache file could hold it: its words after the first
    // two blocks (the header and the fields before the headword lines) reversed, or moved by the
    // query's first byte. Refused, or searched without harm.
    std::vector<ImageBlock> image(index->Image().size() / sizeof(ImageBlock));
    std::memcpy(image.data(), index->Image().data(), index->Image().size());
    auto *words = reinterpret_cast<std::uint32_t *>(image.data()) + 2 * sizeof(ImageBlock) / 4;
    const std::size_t count = image.size() > 2 ? (image.size() - 2) * sizeof(ImageBlock) / 4 : 0;
    const std::uint32_t shift = query.empty() ? 0 : std::uint32_t(query[0]);
    if (shift % 2 == 0)
        std::reverse(words, words + count);
    else
        for (std::size_t i = 0; i < count; ++i)
            words[i] += shift;
    if (const auto damaged = ThesaurusIndex::FromImage(std::move(image), std::string(rest)))
        (void)damaged->Search(query, keys);
    return 0;
}
