#include "python/ResultObjects.h"

#include "cli/OutputFormats.h"
#include "python/PythonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace quillora::python {
namespace {

bool Digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The whole number of a text in the form the JSON line writes as it stands: digits without a
// leading zero (at most 18), after an optional minus ("-0" excepted).
bool PlainInteger(TextView t, long long &n)
{
    const bool minus = !t.empty() && t[0] == u'-';
    const TextView digits = t.substr(minus ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || (digits[0] == u'0' && (digits.size() > 1 || minus)))
        return false;
    n = 0;
    for (const char16_t c : digits) {
        if (!Digit(c))
            return false;
        n = n * 10 + (c - u'0');
    }
    if (minus)
        n = -n;
    return true;
}

// The double of a text in the form whose digits the JSON line writes: at most three digits
// before the point (no leading zero), at most two after it, an optional minus first.
bool PlainDecimal(TextView t, double &x)
{
    if (t.size() > 7)
        return false;
    std::size_t i = !t.empty() && t[0] == u'-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || intDigits > 3 || (intDigits > 1 && t[intStart] == u'0'))
        return false;
    if (i < t.size()) {
        if (t[i] != u'.')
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
PyObject *NewNumber(TextView text, ResultType type)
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
    return NumberObject(text, type).release().ptr();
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
            value = NewNumber(a.cells[field.index], field.type);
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
