#include "python/FixedKeyDicts.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace quillora::python {
namespace {

#if PY_VERSION_HEX >= 0x030B0000 && PY_VERSION_HEX < 0x030C0000
// The table of a combined dict of str keys as Python 3.11 lays it out: a header, the index of
// 2 ** log2IndexBytes bytes, then the entries in the order of insertion.
struct DictKeys {
    Py_ssize_t refcnt;
    std::uint8_t log2Size;
    std::uint8_t log2IndexBytes;
    std::uint8_t kind;
    std::uint32_t version;
    Py_ssize_t usable;
    Py_ssize_t entryCount;
    char indices[8];
};
static_assert(offsetof(DictKeys, indices) == 4 * sizeof(Py_ssize_t));
struct StrEntry {
    PyObject *key;
    PyObject *value;
};
constexpr std::uint8_t StrKeysKind = 1;

// The entries of a dict's table, or null when it is not a combined table of str keys of n
// entries.
StrEntry *EntriesOf(PyObject *dict, std::size_t n)
{
    auto *d = reinterpret_cast<PyDictObject *>(dict);
    if (!PyDict_CheckExact(dict) || d->ma_values != nullptr || d->ma_keys == nullptr)
        return nullptr;
    auto *keys = reinterpret_cast<DictKeys *>(d->ma_keys);
    if (keys->kind != StrKeysKind || keys->entryCount != static_cast<Py_ssize_t>(n) ||
        d->ma_used != static_cast<Py_ssize_t>(n))
        return nullptr;
    return reinterpret_cast<StrEntry *>(keys->indices + (std::size_t(1) << keys->log2IndexBytes));
}
#else
struct StrEntry {
    PyObject *key;
    PyObject *value;
};
StrEntry *EntriesOf(PyObject *, std::size_t)
{
    return nullptr;
}
#endif

} // namespace

FixedKeyDicts::FixedKeyDicts(std::vector<PyObject *> keys) : keys_(std::move(keys))
{
    for (PyObject *k : keys_)
        Py_INCREF(k);
    blank_ = PyDict_New();
    if (!blank_)
        return;
    for (PyObject *k : keys_)
        if (PyDict_SetItem(blank_, k, Py_None) != 0) {
            Py_CLEAR(blank_);
            PyErr_Clear();
            return;
        }
    // The layout is trusted only when a copy shows the keys in their entries, and the values
    // written there read back by key.
    PyObject *copy = PyDict_Copy(blank_);
    if (!copy) {
        PyErr_Clear();
        return;
    }
    bool expected = false;
    if (StrEntry *e = EntriesOf(copy, keys_.size())) {
        expected = true;
        for (std::size_t i = 0; i < keys_.size(); ++i)
            expected = expected && e[i].key == keys_[i] && e[i].value == Py_None;
        // The marks written are the copy's values, which it frees with itself.
        std::vector<PyObject *> marks;
        for (std::size_t i = 0; expected && i < keys_.size(); ++i) {
            PyObject *mark = PyLong_FromSize_t(i + 1000);
            if (!mark) {
                PyErr_Clear();
                expected = false;
                break;
            }
            marks.push_back(mark);
            e[i].value = mark;
            Py_DECREF(Py_None);
        }
        for (std::size_t i = 0; expected && i < keys_.size(); ++i)
            expected = PyDict_GetItem(copy, keys_[i]) == marks[i];
    }
    Py_DECREF(copy);
    inPlace_ = expected;
}

FixedKeyDicts::~FixedKeyDicts()
{
    Py_XDECREF(blank_);
    for (PyObject *k : keys_)
        Py_DECREF(k);
}

bool FixedKeyDicts::FillInPlace(PyObject *dict, PyObject *const *values)
{
    StrEntry *e = inPlace_ ? EntriesOf(dict, keys_.size()) : nullptr;
    if (!e)
        return false;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        e[i].value = values[i];
    // The copy's references to the blank's values, None, which is never freed: dropped at once.
    Py_SET_REFCNT(Py_None, Py_REFCNT(Py_None) - static_cast<Py_ssize_t>(keys_.size()));
    // Seen by the cyclic collector, as a dict that may hold a container (the collector stops
    // tracking it when it holds none).
    if (!PyObject_GC_IsTracked(dict))
        PyObject_GC_Track(dict);
    return true;
}

PyObject *FixedKeyDicts::Make(PyObject *const *values)
{
    PyObject *dict = blank_ ? PyDict_Copy(blank_) : PyErr_NoMemory();
    if (!dict) {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            Py_DECREF(values[i]);
        return nullptr;
    }
    if (FillInPlace(dict, values))
        return dict;
    bool failed = false;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        failed = failed || PyDict_SetItem(dict, keys_[i], values[i]) != 0;
        Py_DECREF(values[i]);
    }
    if (failed)
        Py_CLEAR(dict);
    return dict;
}

} // namespace quillora::python
