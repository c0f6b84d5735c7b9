/*
 * Builds the word index from lexicon text as a flat image of three sections (line counts, hash
 * slots, character pool) and answers from views into that image. Building ends by loading the
 * image just written, the same step a ready-made image goes through, so both kinds of index behave
 * alike. What the tagger needs of a word's tags is packed into 16 bits inside its slot.
 */
#include "analysis/PosLexicon.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"

namespace quillora {

namespace {

constexpr std::uint64_t ImageMagic = 0x3158444E49534F50ULL; // "POSINDX1"
constexpr std::size_t ImageSections = 3;                    // counts, slots, pool

// A line that can tag a word: a word, then a first tag of printable ASCII (tags such as "NN",
// "VBZ", "PRP$", ","). A binary or UTF-16 file read as single bytes has next to no such lines.
bool IsValidEntry(TextView word, TextView tags)
{
    const TextView first = tags.substr(0, tags.find(u' '));
    if (word.empty() || first.empty())
        return false;
    for (const char16_t c : first)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

// The numbers are positions in the letters array of PosEntry::Unpacked, so both must change
// together; any other letter becomes 0, "n".
unsigned LetterIndex(char16_t letter)
{
    return letter == u'v' ? 1 : letter == u'a' ? 2 : letter == u'r' ? 3 : 0;
}

} // namespace

PosTag ClassifyTag(TextView tag)
{
    static constexpr std::pair<TextView, PosTag> named[] = {
        {u"NN", PosTag::NN},   {u"NNS", PosTag::NNS}, {u"DT", PosTag::DT},   {u"VB", PosTag::VB},
        {u"VBD", PosTag::VBD}, {u"VBP", PosTag::VBP}, {u"VBN", PosTag::VBN}, {u"VBZ", PosTag::VBZ},
        {u"VBG", PosTag::VBG}, {u"JJ", PosTag::JJ},   {u"RB", PosTag::RB}};
    // Whole-text match: "NNP" gives Other, though LetterOfTag still gives it "n".
    for (const auto &[text, value] : named)
        if (tag == text)
            return value;
    return PosTag::Other;
}

char16_t LetterOfTag(TextView tag)
{
    if (tag.find(u"NN") != TextView::npos)
        return u'n';
    if (tag.starts_with(u'V'))
        return u'v';
    if (tag.find(u"JJ") != TextView::npos)
        return u'a';
    if (tag.find(u"RB") != TextView::npos)
        return u'r';
    return u'n';
}

PosEntry PosEntry::Of(TextView tags)
{
    const TextView first = tags.substr(0, tags.find(u' '));
    PosEntry e;
    e.firstTag = ClassifyTag(first);
    e.firstStartsWithN = first.starts_with(u'N');
    e.firstLetter = LetterOfTag(first);
    // Searches all the tags, not just the first: "NN VBN" sets this while firstTag stays NN.
    e.tagsHoldVBN = tags.find(u"VBN") != TextView::npos;
    e.tagsHoldVBZ = tags.find(u"VBZ") != TextView::npos;
    return e;
}

// Bits 0-3 hold the tag, 4 the "N" flag, 5-6 the letter, 7 VBN and 8 VBZ. "VBD VBN" gives 4 + 0x20
// + 0x80 = 0xA4. Images store these bits, so another layout would misread existing ones.
std::uint16_t PosEntry::packed() const
{
    return std::uint16_t(unsigned(firstTag) | (firstStartsWithN ? 0x10u : 0u) | (LetterIndex(firstLetter) << 5) |
                         (tagsHoldVBN ? 0x80u : 0u) | (tagsHoldVBZ ? 0x100u : 0u));
}

PosLexiconIndex PosLexiconIndex::FromBytes(std::string_view bytes)
{
    // The words collected below are views into text, which must live until the table is filled.
    const Text text = DecodeDetectingBom(bytes).text;
    const auto lines = SplitLineViews(text);
    std::uint64_t counts[2] = {lines.size(), 0};
    // Every line's word with its entry, sorted by the word's hash: the first line of a word comes
    // first among its equals, and the words are added in the order of their slots.
    struct Line {
        std::uint64_t mixed;
        TextView word;
        std::uint16_t entry;
    };
    std::vector<Line> words;
    words.reserve(lines.size());
    for (const TextView raw : lines) {
        const TextView line = TrimView(raw);
        const auto space = line.find(u' ');
        const TextView word = TrimView(line.substr(0, space));
        const TextView tags = space == TextView::npos ? TextView() : line.substr(space + 1);
        // This only counts: a line that fails is still added, and as the first line of its word it
        // wins over a later valid one.
        if (IsValidEntry(word, tags))
            ++counts[1];
        // find computes the same mixed hash; a different one here would make lookups miss.
        words.push_back({MixTextHash(HashText(word)), word, PosEntry::Of(tags).packed()});
    }
    SortByMixedHash(words);
    std::vector<std::size_t> first; // of each word, its first line
    first.reserve(words.size());
    ForEachEqualKey(
        words, [](const Line &l) { return l.word; }, [&](std::size_t i, std::size_t) { first.push_back(i); });
    FlatTextTableData<> table(first.size());
    for (const std::size_t i : first)
        table.addMixed(words[i].word, words[i].mixed).small = words[i].entry;
    FlatImageWriter writer(ImageMagic);
    writer.add(std::span<const std::uint64_t>(counts));
    writer.add(table.slotArray);
    writer.add(std::span<const char16_t>(table.pool.data(), table.pool.size()));
    PosLexiconIndex index;
    // The image is stored before loading because the index's spans point into it. Moving the index
    // keeps the vector's buffer and so the spans; a copy's spans would still point into the
    // original, hence no copying.
    index.storage_ = writer.finish();
    index.load(ImageBytes(index.storage_));
    return index;
}

std::optional<PosLexiconIndex> PosLexiconIndex::FromImage(std::string_view image)
{
    PosLexiconIndex index;
    if (!index.load(image))
        return std::nullopt;
    return index;
}

bool PosLexiconIndex::load(std::string_view image)
{
    const FlatImageReader reader(image, ImageMagic, ImageSections);
    if (!reader.valid())
        return false;
    const auto counts = reader.section<std::uint64_t>(0);
    const auto slotArray = reader.section<FlatSlot>(1);
    // Accepts a slot count of zero or a power of two: 8 & 7 is 0, while 6 & 5 is 4 and is refused.
    // Members are assigned only after all checks pass.
    if (counts.size() != 2 || (slotArray.size() & (slotArray.size() - 1)) != 0)
        return false;
    counts_ = counts;
    slots_ = slotArray;
    pool_ = reader.section<char16_t>(2);
    words_ = FlatTextTable<>(slots_, pool_);
    return true;
}

std::vector<ImageBlock> PosLexiconIndex::image() const
{
    // Sections go out in the order load reads them by number: counts 0, slots 1, pool 2.
    FlatImageWriter writer(ImageMagic);
    writer.add(counts_);
    writer.add(slots_);
    writer.add(pool_);
    return writer.finish();
}

std::size_t PosLexiconIndex::memoryBytes() const
{
    // Counts the bytes viewed, including those of a prepared image the index does not own.
    return counts_.size_bytes() + slots_.size_bytes() + pool_.size_bytes();
}

} // namespace quillora
