#pragma once
// Many dicts of the same str keys in the same order, made fast: each is a copy of a blank dict of
// the keys, whose values are then filled in.

#include <Python.h>

#include <cstddef>
#include <vector>

namespace quillora::python {

class FixedKeyDicts {
public:
    // keys: strs with their hashes computed (interned ones), kept while this object lives. Needs
    // the interpreter's lock, as every call does.
    explicit FixedKeyDicts(std::vector<PyObject *> keys);
    ~FixedKeyDicts();
    FixedKeyDicts(const FixedKeyDicts &) = delete;
    FixedKeyDicts &operator=(const FixedKeyDicts &) = delete;

    std::size_t size() const { return keys_.size(); }
    // A new dict of the keys, in their order, with values (new references, one for each key,
    // every one of them taken, also on failure); null with a Python error set on failure.
    PyObject *Make(PyObject *const *values);

private:
    // Fills a copy of the blank dict through its table where this Python's layout of dicts is
    // known and was found as expected; else through PyDict_SetItem.
    bool FillInPlace(PyObject *dict, PyObject *const *values);

    std::vector<PyObject *> keys_;
    PyObject *blank_ = nullptr;
    bool inPlace_ = false;
};

} // namespace quillora::python
