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

// Texts longer than this, or met after this many others of the slot, are made each time.
constexpr std::size_t LongestRepeated = 160;
constexpr std::size_t RepeatedPerSlot = 4096;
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
    static constexpr std::size_t Entries = 2 * RepeatedPerSlot; // a power of two
    struct Slot {
        std::vector<Entry> entries;
        std::size_t used = 0;
    };
    std::array<Slot, RecordSlot(RecordTags.size())> slots;
    // The strs and numbers of short ASCII digits, by slot, keyed by the digits packed into a word.
    struct DigitsEntry {
        std::uint64_t key = 0; // 0 while the entry is free: digits are never empty
        PyObject *text = nullptr;
        PyObject *number = nullptr;
    };
    static constexpr std::size_t DigitsBits = 13;
    static constexpr std::size_t DigitsEntries = std::size_t(1) << DigitsBits;
    static constexpr std::size_t MostDigits = DigitsEntries / 2;
    struct DigitsSlot {
        std::vector<DigitsEntry> entries;
        std::size_t used = 0;
    };
    std::array<DigitsSlot, RecordSlot(RecordTags.size())> digits;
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
        for (DigitsSlot &slot : digits)
            for (DigitsEntry &e : slot.entries) {
                Py_XDECREF(e.text);
                Py_XDECREF(e.number);
            }
    }

    // The entry of digits in slot, found or taken; null for digits longer than eight characters,
    // or new ones when the slot is full.
    DigitsEntry *FindDigits(std::size_t slotIndex, std::string_view d)
    {
        if (d.empty() || d.size() > sizeof(std::uint64_t))
            return nullptr;
        std::uint64_t key = 0;
        std::memcpy(&key, d.data(), d.size());
        DigitsSlot &slot = digits[slotIndex];
        if (slot.entries.empty())
            slot.entries.resize(DigitsEntries);
        for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - DigitsBits);; i = (i + 1) & (DigitsEntries - 1)) {
            DigitsEntry &e = slot.entries[i];
            if (e.key == key)
                return &e;
            if (e.key == 0) {
                if (slot.used == MostDigits)
                    return nullptr;
                ++slot.used;
                e.key = key;
                return &e;
            }
        }
    }

    static std::uint64_t Hash(TextView t) { return std::hash<TextView>()(t); }
};

ResultDictMaker::ResultDictMaker() : cache_(std::make_unique<Cache>())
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
        slot.entries.resize(Cache::Entries);
    const std::uint64_t hash = Cache::Hash(text);
    for (std::size_t i = hash & (Cache::Entries - 1);; i = (i + 1) & (Cache::Entries - 1)) {
        Cache::Entry &e = slot.entries[i];
        if (!e.object) {
            PyObject *s = TextObject(text).release().ptr();
            // At most half the entries are taken, so that a search ends soon at a free one.
            if (slot.used < RepeatedPerSlot) {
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

PyObject *ResultDictMaker::DigitsText(std::size_t slot, std::string_view digits)
{
    Cache::DigitsEntry *e = cache_->FindDigits(slot, digits);
    if (e && e->text) {
        Py_INCREF(e->text);
        return e->text;
    }
    PyObject *s = Checked(PyUnicode_New(static_cast<Py_ssize_t>(digits.size()), 0x7F));
    std::memcpy(PyUnicode_1BYTE_DATA(s), digits.data(), digits.size());
    if (e) {
        Py_INCREF(s);
        e->text = s;
    }
    return s;
}

PyObject *ResultDictMaker::DigitsNumber(std::size_t slot, std::string_view digits, ResultType type)
{
    Cache::DigitsEntry *e = cache_->FindDigits(slot, digits);
    if (e && e->number) {
        Py_INCREF(e->number);
        return e->number;
    }
    PyObject *n = NewNumber(digits, type);
    if (e) {
        Py_INCREF(n);
        e->number = n;
    }
    return n;
}

PyObject *ResultDictMaker::RecordObject(const TitleValues &values, const std::string_view (&digits)[RecordTags.size()])
{
    // The record's pieces in order, its numbers the digits formatted for the fields: measured
    // first, then copied into the str. A text beyond Latin-1 has the record written as a text.
    struct Pieces {
        const std::array<std::string, RecordTags.size() + 1> &markup = RecordMarkup();
        const std::string_view (&digits)[RecordTags.size()];
        std::array<TextView, RecordTags.size()> texts{};
        std::array<bool, RecordTags.size()> isText{};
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
            texts[i] = t;
            isText[i] = true;
            size += t.size();
            for (const char16_t c : t)
                widest |= c;
        }
        void Number(std::size_t) { size += digits[value].size(); }
        void Fixed(Extended, int) { size += digits[value].size(); }
    };
    Pieces pieces{RecordMarkup(), digits};
    WriteRecordPieces(values, pieces);
    if (pieces.widest >= 0x100)
        return TextObject(values.Record()).release().ptr();
    PyObject *s = Checked(PyUnicode_New(static_cast<Py_ssize_t>(pieces.size), pieces.widest < 0x80 ? 0x7F : 0xFF));
    char *p = reinterpret_cast<char *>(PyUnicode_1BYTE_DATA(s));
    for (std::size_t i = 0; i < RecordTags.size(); ++i) {
        const std::string &m = pieces.markup[i];
        std::memcpy(p, m.data(), m.size());
        p += m.size();
        const TextView t = pieces.texts[i];
        if (pieces.isText[i]) {
            for (std::size_t k = 0; k < t.size(); ++k)
                p[k] = static_cast<char>(t[k]);
            p += t.size();
        } else {
            std::memcpy(p, digits[i].data(), digits[i].size());
            p += digits[i].size();
        }
    }
    const std::string &last = pieces.markup.back();
    std::memcpy(p, last.data(), last.size());
    return s;
}

namespace {

// Digits formatted into room of their own.
class DigitsRoom {
public:
    std::string_view Number(std::size_t n)
    {
        char *const start = end_;
        end_ = std::to_chars(end_, end_ + 24, n).ptr;
        return {start, std::size_t(end_ - start)};
    }
    std::string_view Fixed(Extended v, int decimals)
    {
        char *const start = end_;
        if (const std::size_t n = FormatShortFixed(v, decimals, end_); n != 0) {
            end_ += n;
            return {start, n};
        }
        spills_[spillCount_] = FormatFixed(v, decimals);
        return spills_[spillCount_++];
    }

private:
    char room_[12 * 24];
    char *end_ = room_;
    std::string spills_[6];
    std::size_t spillCount_ = 0;
};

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

} // namespace

py::dict ResultDictMaker::MakeOfValues(TextView title, const TitleValues &values, PyObject *titleObject)
{
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const TextView found = TrimView(power.found);

    DigitsRoom room;
    // Cells 3 to 8, and the record's numbers by their value.
    std::string_view cellDigits[AnalysisCellCount] = {
        {},
        {},
        {},
        room.Number(length.chars),
        room.Number(length.words),
        room.Fixed(power.score, 0),
        room.Fixed(length.score, 0),
        room.Fixed(sentiment.score, 0),
        room.Fixed(values.overall, 2),
    };
    std::string_view recordDigits[RecordTags.size()] = {};
    recordDigits[PowerwordsCount] = room.Number(std::size_t(power.count));
    recordDigits[WordCount] = cellDigits[4];
    recordDigits[WordScore] = room.Number(std::size_t(length.wordScore));
    recordDigits[CharCount] = cellDigits[3];
    recordDigits[CharScore] = room.Number(std::size_t(length.charScore));
    recordDigits[SentiValue] = room.Fixed(sentiment.value, 2);
    TextView recordTexts[RecordTags.size()] = {};
    recordTexts[PowerSuggest] = power.suggestion;
    recordTexts[WordcountSuggest] = length.wordSuggestion;
    recordTexts[CharcountSuggest] = length.charSuggestion;
    recordTexts[SentiPolarity] = sentiment.polarity;
    recordTexts[SentiSuggest] = sentiment.suggestion;
    recordTexts[SentiPolarityMore] = sentiment.band;

    OwnedObjects<TitleResultFields.size()> fields;
    OwnedObjects<AnalysisCellCount> cells;
    PyObject *const titleStr = titleObject ? (Py_INCREF(titleObject), titleObject) : TextObject(title).release().ptr();
    fields[0] = titleStr;
    PyObject *const foundStr = Repeated(FoundSlot, found);
    cells[2] = foundStr;
    cells[0] = RecordObject(values, recordDigits);
    if (found.empty()) {
        Py_INCREF(titleStr);
        cells[1] = titleStr;
    } else {
        cells[1] = TextObject(TitleCell(title, found)).release().ptr();
    }
    for (std::size_t i = 3; i < AnalysisCellCount; ++i)
        cells[i] = DigitsText(i, cellDigits[i]);

    for (std::size_t f = 1; f < TitleResultFields.size(); ++f) {
        const ResultField &field = TitleResultFields[f];
        switch (field.source) {
        case ResultSource::Title:
            break;
        case ResultSource::Cells: {
            PyObject *list = Checked(PyList_New(AnalysisCellCount));
            for (std::size_t i = 0; i < AnalysisCellCount; ++i)
                PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), cells.Take(i));
            fields[f] = list;
            break;
        }
        case ResultSource::Cell:
            fields[f] = DigitsNumber(field.index, cellDigits[field.index], field.type);
            break;
        case ResultSource::Record:
            if (field.type != ResultType::String) {
                fields[f] = DigitsNumber(RecordSlot(field.index), recordDigits[field.index], field.type);
            } else if (field.index == PowerwordsFound) {
                Py_INCREF(foundStr);
                fields[f] = foundStr;
            } else {
                fields[f] = RecordText(field.index, recordTexts[field.index]);
            }
            break;
        case ResultSource::Insights:
            break;
        }
    }

    static_assert(TitleResultFields.back().source == ResultSource::Insights);
    PyObject *taken[TitleResultFields.size() - 1];
    for (std::size_t f = 0; f + 1 < TitleResultFields.size(); ++f)
        taken[f] = fields.Take(f);
    auto d = py::reinterpret_steal<py::dict>(cache_->dicts.Make(taken));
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
