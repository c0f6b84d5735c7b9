#include "python/ResultObjects.h"

#include "cli/OutputFormats.h"
#include "python/FixedKeyDicts.h"
#include "python/PythonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillora::python {
namespace {

template <class Char> bool Digit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

// The whole number of a text in the form the JSON line writes as it stands: digits without a
// leading zero (at most 18), after an optional minus ("-0" excepted).
template <class Char> bool PlainInteger(std::basic_string_view<Char> t, long long &n)
{
    const bool minus = !t.empty() && t[0] == Char('-');
    const std::basic_string_view<Char> digits = t.substr(minus ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || (digits[0] == Char('0') && (digits.size() > 1 || minus)))
        return false;
    n = 0;
    for (const Char c : digits) {
        if (!Digit(c))
            return false;
        n = n * 10 + (c - Char('0'));
    }
    if (minus)
        n = -n;
    return true;
}

// The double of a text in the form whose digits the JSON line writes: at most three digits
// before the point (no leading zero), at most two after it, an optional minus first.
template <class Char> bool PlainDecimal(std::basic_string_view<Char> t, double &x)
{
    if (t.size() > 7)
        return false;
    std::size_t i = !t.empty() && t[0] == Char('-') ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || intDigits > 3 || (intDigits > 1 && t[intStart] == Char('0')))
        return false;
    if (i < t.size()) {
        if (t[i] != Char('.'))
            return false;
        const std::size_t decimals = t.size() - i - 1;
        if (decimals == 0 || decimals > 2)
            return false;
        for (std::size_t k = i + 1; k < t.size(); ++k)
            if (!Digit(t[k]))
                return false;
    }
    char ascii[8];
    for (std::size_t k = 0; k < t.size(); ++k)
        ascii[k] = static_cast<char>(t[k]);
    // Correctly rounded, as Python reads the digits the line holds (the same decimal value).
    return std::from_chars(ascii, ascii + t.size(), x).ec == std::errc();
}

PyObject *Checked(PyObject *o)
{
    if (!o)
        throw py::error_already_set();
    return o;
}

// A new reference to the value of a number field.
template <class Char> PyObject *NewNumber(std::basic_string_view<Char> text, ResultType type)
{
    if (type == ResultType::Integer) {
        long long n = 0;
        if (PlainInteger(text, n))
            return Checked(PyLong_FromLongLong(n));
    } else {
        double x = 0;
        if (PlainDecimal(text, x))
            return Checked(PyFloat_FromDouble(x));
    }
    return NumberObject(Text(text.begin(), text.end()), type).release().ptr();
}

// The keys in field order, made once and kept: their hashes are then computed once.
const std::array<PyObject *, TitleResultFields.size()> &Keys()
{
    static const std::array<PyObject *, TitleResultFields.size()> keys = [] {
        std::array<PyObject *, TitleResultFields.size()> k{};
        for (std::size_t i = 0; i < k.size(); ++i) {
            const std::string_view name = TitleResultFields[i].name;
            k[i] = Checked(PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size())));
            PyUnicode_InternInPlace(&k[i]);
        }
        return k;
    }();
    return keys;
}

// The position of the field of source and index in the fields.
constexpr std::size_t FieldAt(ResultSource source, std::size_t index)
{
    std::size_t f = 0;
    while (TitleResultFields[f].source != source || TitleResultFields[f].index != index)
        ++f;
    return f;
}
// The positions of the fields of the record values and of the cells (none: 0), by index.
constexpr auto RecordFields = [] {
    std::array<std::size_t, RecordTags.size()> at{};
    for (std::size_t f = 0; f < TitleResultFields.size(); ++f)
        if (TitleResultFields[f].source == ResultSource::Record)
            at[TitleResultFields[f].index] = f;
    return at;
}();
constexpr auto CellFields = [] {
    std::array<std::size_t, AnalysisCellCount> at{};
    for (std::size_t f = 0; f < TitleResultFields.size(); ++f)
        if (TitleResultFields[f].source == ResultSource::Cell)
            at[TitleResultFields[f].index] = f;
    return at;
}();
constexpr std::size_t TitleField = FieldAt(ResultSource::Title, 0);
constexpr std::size_t CellsField = FieldAt(ResultSource::Cells, 0);

// The keys of every field but the insights, in order.
std::vector<PyObject *> FieldKeys()
{
    static_assert(TitleResultFields.back().source == ResultSource::Insights);
    return std::vector<PyObject *>(Keys().begin(), Keys().end() - 1);
}

// Sets d[key] to value, a new reference, which it takes.
void SetItem(PyObject *d, PyObject *key, PyObject *value)
{
    const int failed = PyDict_SetItem(d, key, value);
    Py_DECREF(value);
    if (failed != 0)
        throw py::error_already_set();
}

// The slots of the repeated texts: the cells by their column, then the record values.
constexpr std::size_t RecordSlot(std::size_t recordIndex)
{
    return AnalysisCellCount + recordIndex;
}
// The found entries are both a cell and a record value: one slot serves both.
constexpr std::size_t FoundSlot = 2;

// Texts longer than this, or met when the slot's table is half full, are made each time.
constexpr std::size_t LongestRepeated = 160;
// The scores of a title whose fixed formats are kept: power, length, sentiment, overall and the
// sentiment value.
constexpr std::size_t ScoreSlots = 5;
// The most fixed texts a record value has.
constexpr std::size_t MostFixedTexts = 8;

} // namespace

py::object NumberObject(TextView text, ResultType type)
{
    std::string json;
    cli::AppendJsonNumber(json, text, type);
    if (json == "null")
        return py::none();
    if (type == ResultType::Integer)
        return py::reinterpret_steal<py::object>(Checked(PyLong_FromString(json.c_str(), nullptr, 10)));
    return py::float_(std::strtod(json.c_str(), nullptr));
}

// The repeated texts of every slot in open-addressed tables, at most half full: looking a text up
// costs its hash and about one comparison.
struct ResultDictMaker::Cache {
    struct Entry {
        std::uint64_t hash = 0;
        PyObject *object = nullptr; // owned; null while the entry is free
        Text text;
    };
    // The tables are sized for the titles of the call: a few titles fill no large table.
    explicit Cache(std::size_t titles)
    {
        std::size_t bits = 4;
        while (bits < 13 && (std::size_t(1) << bits) < 2 * titles)
            ++bits;
        entries = std::size_t(1) << bits;
        scoreBits = std::min<std::size_t>(bits, 12);
        countTexts = std::min<std::size_t>(entries, 4096);
    }
    std::size_t entries = 0; // of each slot's table of repeated texts, a power of two; at most half taken
    struct Slot {
        std::vector<Entry> entries;
        std::size_t used = 0;
    };
    std::array<Slot, RecordSlot(RecordTags.size())> slots;
    // The objects of the scores' fixed formats, by score (ScoreSlot) and the score's bits: one
    // entry for each bits' position in the table, the last score met there.
    struct ScoreEntry {
        std::uint64_t significand = 0;
        std::uint32_t signAndExponent = NoScore;
        std::string digits;
        PyObject *text = nullptr;
        PyObject *number = nullptr;
    };
    static constexpr std::uint32_t NoScore = 0xFFFFFFFF; // no score's sign and exponent
    std::size_t scoreBits = 0;
    std::array<std::vector<ScoreEntry>, ScoreSlots> scores;
    // The strs of the character and word counts, by count, made when first met.
    std::size_t countTexts = 0;
    std::array<std::vector<PyObject *>, 2> counts;
    // The Latin-1 bytes of the fixed texts of each record value, empty for a text beyond it.
    struct FixedBytes {
        TextView text;
        std::string latin1;
        char16_t widest = 0;
        PyObject *object = nullptr; // the text's str, made when first asked for
    };
    std::array<std::vector<FixedBytes>, RecordTags.size()> fixedBytes;
    // The dicts of every field but the insights.
    FixedKeyDicts dicts{FieldKeys()};
    // The strs of the fixed texts of each record value (FixedRecordTexts), made when first met.
    std::array<std::array<PyObject *, MostFixedTexts>, RecordTags.size()> fixed{};

    ~Cache()
    {
        for (Slot &slot : slots)
            for (Entry &e : slot.entries)
                Py_XDECREF(e.object);
        for (auto &objects : fixed)
            for (PyObject *o : objects)
                Py_XDECREF(o);
        for (auto &slot : scores)
            for (ScoreEntry &e : slot) {
                Py_XDECREF(e.text);
                Py_XDECREF(e.number);
            }
        for (auto &slot : counts)
            for (PyObject *o : slot)
                Py_XDECREF(o);
        for (auto &values : fixedBytes)
            for (FixedBytes &b : values)
                Py_XDECREF(b.object);
    }

    // The entry of score v of slot, its digits those of FormatFixed(v, decimals), its number
    // (of type) made: found, or made in place of the score there before.
    ScoreEntry &Score(std::size_t slot, Extended v, int decimals, ResultType type)
    {
        const ExtendedParts parts = PartsOf(v);
        const std::uint32_t signAndExponent = (std::uint32_t(parts.negative) << 16) | parts.biasedExponent;
        std::vector<ScoreEntry> &table = scores[slot];
        if (table.empty())
            table.resize(std::size_t(1) << scoreBits);
        const std::uint64_t mixed =
            (parts.significand ^ (std::uint64_t(signAndExponent) << 40)) * 0x9E3779B97F4A7C15ull;
        ScoreEntry &e = table[mixed >> (64 - scoreBits)];
        if (e.signAndExponent == signAndExponent && e.significand == parts.significand)
            return e;
        Py_CLEAR(e.text);
        Py_CLEAR(e.number);
        e.signAndExponent = NoScore;
        char room[ShortFixedRoom];
        if (const std::size_t n = FormatShortFixed(v, decimals, room); n != 0)
            e.digits.assign(room, n);
        else
            e.digits = FormatFixed(v, decimals);
        e.number = NewNumber(std::string_view(e.digits), type);
        e.signAndExponent = signAndExponent;
        e.significand = parts.significand;
        return e;
    }

    // The fixed bytes of record value i when t is one of its fixed texts, else null.
    FixedBytes *Fixed(std::size_t i, TextView t)
    {
        std::vector<FixedBytes> &bytes = fixedBytes[i];
        if (bytes.empty())
            for (const TextView f : FixedRecordTexts(i)) {
                FixedBytes b{f, {}, 0, nullptr};
                for (const char16_t c : f)
                    b.widest |= c;
                if (b.widest < 0x100)
                    for (const char16_t c : f)
                        b.latin1.push_back(static_cast<char>(c));
                bytes.push_back(std::move(b));
            }
        for (FixedBytes &b : bytes)
            if (b.text.data() == t.data() && b.text.size() == t.size())
                return &b;
        return nullptr;
    }

    static std::uint64_t Hash(TextView t) { return std::hash<TextView>()(t); }
};

ResultDictMaker::ResultDictMaker(std::size_t titles) : cache_(std::make_unique<Cache>(titles))
{
    Keys();
}

ResultDictMaker::~ResultDictMaker() = default;

PyObject *ResultDictMaker::RecordText(std::size_t i, TextView text)
{
    // A fixed text of the analysis is a view of that very text: known without a look at its
    // characters.
    const std::span<const TextView> fixed = FixedRecordTexts(i);
    for (std::size_t k = 0; k < fixed.size() && k < MostFixedTexts; ++k) {
        if (fixed[k].data() != text.data() || fixed[k].size() != text.size())
            continue;
        PyObject *&object = cache_->fixed[i][k];
        if (!object)
            object = TextObject(text).release().ptr();
        Py_INCREF(object);
        return object;
    }
    return Repeated(i == PowerwordsFound ? FoundSlot : RecordSlot(i), text);
}

PyObject *ResultDictMaker::Repeated(std::size_t slotIndex, TextView text)
{
    if (text.size() > LongestRepeated)
        return TextObject(text).release().ptr();
    Cache::Slot &slot = cache_->slots[slotIndex];
    if (slot.entries.empty())
        slot.entries.resize(cache_->entries);
    const std::uint64_t hash = Cache::Hash(text);
    const std::size_t mask = cache_->entries - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Cache::Entry &e = slot.entries[i];
        if (!e.object) {
            PyObject *s = TextObject(text).release().ptr();
            // At most half the entries are taken, so that a search ends soon at a free one.
            if (slot.used < cache_->entries / 2) {
                Py_INCREF(s);
                e.hash = hash;
                e.object = s;
                e.text = Text(text);
                ++slot.used;
            }
            return s;
        }
        // memcmp rather than the character traits' loop of char16_t: these texts are long.
        if (e.hash == hash && e.text.size() == text.size() &&
            std::memcmp(e.text.data(), text.data(), text.size() * sizeof(char16_t)) == 0) {
            Py_INCREF(e.object);
            return e.object;
        }
    }
}

PyObject *ResultDictMaker::CountText(std::size_t slot, std::size_t n, std::string_view digits)
{
    std::vector<PyObject *> &texts = cache_->counts[slot];
    if (n < cache_->countTexts) {
        if (texts.empty())
            texts.resize(cache_->countTexts);
        if (texts[n]) {
            Py_INCREF(texts[n]);
            return texts[n];
        }
    }
    PyObject *s = Checked(PyUnicode_New(static_cast<Py_ssize_t>(digits.size()), 0x7F));
    std::memcpy(PyUnicode_1BYTE_DATA(s), digits.data(), digits.size());
    if (n < cache_->countTexts) {
        Py_INCREF(s);
        texts[n] = s;
    }
    return s;
}

PyObject *ResultDictMaker::RecordObject(const TitleValues &values, const std::string_view (&digits)[RecordTags.size()],
                                        std::array<PyObject *, RecordTags.size()> &fixedTexts)
{
    // The record's pieces in order, its numbers the digits formatted for the fields: measured
    // first, then copied into the str. A text beyond Latin-1 has the record written as a text.
    struct Pieces {
        Cache &cache;
        const std::array<std::string, RecordTags.size() + 1> &markup;
        const std::string_view (&digits)[RecordTags.size()];
        std::array<std::string_view, RecordTags.size()> bytes{}; // of the fixed texts and the numbers
        std::array<Cache::FixedBytes *, RecordTags.size()> fixed{};
        TextView found;
        std::size_t value = 0;
        std::size_t size = 0;
        char16_t widest = 0;
        void Markup(std::size_t i)
        {
            size += markup[i].size();
            value = i;
        }
        void Text(std::size_t i, TextView t)
        {
            size += t.size();
            if (i == PowerwordsFound) {
                found = t;
                for (const char16_t c : t)
                    widest |= c;
            } else if (Cache::FixedBytes *b = cache.Fixed(i, t); b && b->widest < 0x100) {
                bytes[i] = b->latin1;
                widest |= b->widest;
                fixed[i] = b;
            } else {
                widest |= 0x100;
            }
        }
        void Number(std::size_t) { Digits(); }
        void Fixed(Extended, int) { Digits(); }
        void Digits()
        {
            bytes[value] = digits[value];
            size += digits[value].size();
        }
    };
    const auto &markup = RecordMarkup();
    Pieces pieces{*cache_, markup, digits, {}, {}, {}, 0, 0, 0};
    WriteRecordPieces(values, pieces);
    for (std::size_t i = 0; i < RecordTags.size(); ++i)
        if (Cache::FixedBytes *b = pieces.fixed[i]) {
            if (!b->object)
                b->object = TextObject(b->text).release().ptr();
            fixedTexts[i] = b->object;
        }
    if (pieces.widest >= 0x100)
        return TextObject(values.Record()).release().ptr();
    PyObject *s = Checked(PyUnicode_New(static_cast<Py_ssize_t>(pieces.size), pieces.widest < 0x80 ? 0x7F : 0xFF));
    char *p = reinterpret_cast<char *>(PyUnicode_1BYTE_DATA(s));
    for (std::size_t i = 0; i < RecordTags.size(); ++i) {
        std::memcpy(p, markup[i].data(), markup[i].size());
        p += markup[i].size();
        if (i == PowerwordsFound) {
            for (const char16_t c : pieces.found)
                *p++ = static_cast<char>(c);
        } else {
            std::memcpy(p, pieces.bytes[i].data(), pieces.bytes[i].size());
            p += pieces.bytes[i].size();
        }
    }
    std::memcpy(p, markup.back().data(), markup.back().size());
    return s;
}

namespace {

// New references, released unless taken.
template <std::size_t N> class OwnedObjects {
public:
    ~OwnedObjects()
    {
        for (PyObject *o : objects_)
            Py_XDECREF(o);
    }
    PyObject *&operator[](std::size_t i) { return objects_[i]; }
    PyObject *Take(std::size_t i) { return std::exchange(objects_[i], nullptr); }

private:
    std::array<PyObject *, N> objects_{};
};

// A new reference to an object.
PyObject *Shared(PyObject *o)
{
    Py_INCREF(o);
    return o;
}

// A count's digits, as to_chars writes them.
std::string_view CountDigits(char (&room)[24], std::size_t n)
{
    return {room, std::size_t(std::to_chars(room, room + sizeof room, n).ptr - room)};
}

// A new reference to the int of a count whose digits are digits, as the JSON line reads them.
PyObject *CountNumber(std::size_t n, std::string_view digits)
{
    // Up to 18 digits the line holds them as they stand.
    return n < 1000000000000000000ull ? Checked(PyLong_FromSize_t(n)) : NewNumber(digits, ResultType::Integer);
}

} // namespace

py::dict ResultDictMaker::MakeOfValues(TextView title, const TitleValues &values, PyObject *titleObject)
{
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const TextView found = TrimView(power.found);
    Cache &cache = *cache_;

    // The scores' entries, which stay put while this title's dict is made: each slot is met once.
    Cache::ScoreEntry *const cellScores[] = {
        &cache.Score(0, power.score, 0, ResultType::Integer),
        &cache.Score(1, length.score, 0, ResultType::Integer),
        &cache.Score(2, sentiment.score, 0, ResultType::Integer),
        &cache.Score(3, values.overall, 2, ResultType::Number),
    };
    const Cache::ScoreEntry &sentiValue = cache.Score(4, sentiment.value, 2, ResultType::Number);
    // The numbers of the record, by value.
    char room[5][24];
    std::string_view digits[RecordTags.size()] = {};
    digits[PowerwordsCount] = CountDigits(room[0], std::size_t(power.count));
    digits[WordCount] = CountDigits(room[1], length.words);
    digits[WordScore] = CountDigits(room[2], std::size_t(length.wordScore));
    digits[CharCount] = CountDigits(room[3], length.chars);
    digits[CharScore] = CountDigits(room[4], std::size_t(length.charScore));
    digits[SentiValue] = sentiValue.digits;

    OwnedObjects<TitleResultFields.size() - 1> fields;
    PyObject *const titleStr = titleObject ? Shared(titleObject) : TextObject(title).release().ptr();
    fields[TitleField] = titleStr;
    PyObject *const foundStr = Repeated(FoundSlot, found);
    fields[RecordFields[PowerwordsFound]] = foundStr;

    // The cells go straight into their list, which frees those set should a later one fail.
    PyObject *const cells = Checked(PyList_New(AnalysisCellCount));
    fields[CellsField] = cells;
    const auto cell = [cells](std::size_t i, PyObject *o) { PyList_SET_ITEM(cells, static_cast<Py_ssize_t>(i), o); };
    std::array<PyObject *, RecordTags.size()> fixedTexts{}; // borrowed
    cell(0, RecordObject(values, digits, fixedTexts));
    cell(1, found.empty() ? Shared(titleStr) : TextObject(TitleCell(title, found)).release().ptr());
    cell(2, Shared(foundStr));
    cell(3, CountText(0, length.chars, digits[CharCount]));
    cell(4, CountText(1, length.words, digits[WordCount]));
    for (std::size_t i = 0; i < 4; ++i) {
        Cache::ScoreEntry &score = *cellScores[i];
        if (!score.text) {
            score.text = Checked(PyUnicode_New(static_cast<Py_ssize_t>(score.digits.size()), 0x7F));
            std::memcpy(PyUnicode_1BYTE_DATA(score.text), score.digits.data(), score.digits.size());
        }
        cell(5 + i, Shared(score.text));
        fields[CellFields[5 + i]] = Shared(score.number);
    }

    const auto recordText = [&](std::size_t i, TextView t) {
        fields[RecordFields[i]] = fixedTexts[i] ? Shared(fixedTexts[i]) : RecordText(i, t);
    };
    const auto count = [&](std::size_t i, std::size_t n) { fields[RecordFields[i]] = CountNumber(n, digits[i]); };
    count(PowerwordsCount, std::size_t(power.count));
    recordText(PowerSuggest, power.suggestion);
    count(WordCount, length.words);
    count(WordScore, std::size_t(length.wordScore));
    recordText(WordcountSuggest, length.wordSuggestion);
    count(CharCount, length.chars);
    count(CharScore, std::size_t(length.charScore));
    recordText(CharcountSuggest, length.charSuggestion);
    recordText(SentiPolarity, sentiment.polarity);
    recordText(SentiSuggest, sentiment.suggestion);
    recordText(SentiPolarityMore, sentiment.band);
    fields[RecordFields[SentiValue]] = Shared(sentiValue.number);

    PyObject *taken[TitleResultFields.size() - 1];
    for (std::size_t f = 0; f + 1 < TitleResultFields.size(); ++f)
        if (!(taken[f] = fields.Take(f)))
            throw std::logic_error("a result field without a value");
    auto d = py::reinterpret_steal<py::dict>(cache.dicts.Make(taken));
    if (!d)
        throw py::error_already_set();
    return d;
}

py::dict ResultDictMaker::Make(TextView title, const TitleAnalysis &a, const RecordValues &record,
                               PyObject *titleObject)
{
    const auto &keys = Keys();
    auto d = py::reinterpret_steal<py::dict>(Checked(_PyDict_NewPresized(TitleResultFields.size())));
    PyObject *const dict = d.ptr();
    // The title, which also stands in the title cell when no power word is bolded there.
    py::object titleStr = titleObject ? py::reinterpret_borrow<py::object>(titleObject) : py::object(TextObject(title));
    for (std::size_t f = 0; f < TitleResultFields.size(); ++f) {
        const ResultField &field = TitleResultFields[f];
        PyObject *value = nullptr;
        switch (field.source) {
        case ResultSource::Title:
            value = titleStr.inc_ref().ptr();
            break;
        case ResultSource::Cells: {
            auto cells = py::reinterpret_steal<py::list>(Checked(PyList_New(AnalysisCellCount)));
            for (std::size_t i = 0; i < a.cells.size(); ++i) {
                PyObject *cell = nullptr;
                if (i == 0)
                    cell = TextObject(a.cells[0]).release().ptr();
                else if (i == 1 && TextView(a.cells[1]) == title)
                    cell = titleStr.inc_ref().ptr();
                else if (i == 1)
                    cell = TextObject(a.cells[1]).release().ptr();
                else
                    cell = Repeated(i, a.cells[i]);
                PyList_SET_ITEM(cells.ptr(), static_cast<Py_ssize_t>(i), cell);
            }
            value = cells.release().ptr();
            break;
        }
        case ResultSource::Cell:
            value = NewNumber(TextView(a.cells[field.index]), field.type);
            break;
        case ResultSource::Record:
            if (field.type != ResultType::String)
                value = NewNumber(record[field.index], field.type);
            else
                value = RecordText(field.index, record[field.index]);
            break;
        case ResultSource::Insights:
            continue;
        }
        SetItem(dict, keys[f], value);
    }
    return d;
}

} // namespace quillora::python
