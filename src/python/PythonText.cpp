/*
 * Converts titles between Python strings and UTF-16 text by working on the str's own storage, with
 * one branch for each character width. Going in, a caller can sum MostTitleUnits over its titles
 * to reserve room, then append each title with AppendTitleText. Going out, TextObject finds the
 * widest code unit first, which decides between a direct copy and, when surrogates occur, a trip
 * through UTF-8. The interpreter's lock must be held, since Python objects are read and made.
 */
#include "python/PythonText.h"

#include "common/Codecs.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quillora::python {
namespace {

constexpr char16_t Replacement = u'\uFFFD';

bool IsSurrogate(std::uint32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// A new str of n characters below maxChar + 1, its kind the smallest that holds them.
PyObject *NewStr(std::size_t n, std::uint32_t maxChar)
{
    PyObject *s = PyUnicode_New(static_cast<Py_ssize_t>(n), static_cast<Py_UCS4>(maxChar));
    if (!s)
        throw py::error_already_set();
    return s;
}

} // namespace

std::size_t MostTitleUnits(py::handle title)
{
    PyObject *o = title.ptr();
    if (PyBytes_Check(o))
        return static_cast<std::size_t>(PyBytes_GET_SIZE(o)); // UTF-8 has at least a byte per unit
    if (!PyUnicode_Check(o) || PyUnicode_READY(o) != 0)
        return 0;
    const auto n = static_cast<std::size_t>(PyUnicode_GET_LENGTH(o));
    // A bound, not a count: in a 4-byte str each character may need a surrogate pair, so 3
    // characters give 6.
    return PyUnicode_KIND(o) == PyUnicode_4BYTE_KIND ? 2 * n : n;
}

void AppendTitleText(Text &out, py::handle title, std::size_t position, bool &exact)
{
    PyObject *o = title.ptr();
    exact = false;
    if (PyBytes_Check(o)) {
        out += DecodeUtf8(std::string_view(PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o))));
        return;
    }
    if (!PyUnicode_Check(o))
        throw py::type_error("title " + std::to_string(position) + " is " + Py_TYPE(o)->tp_name + ", not str");
    if (PyUnicode_READY(o) != 0)
        throw py::error_already_set();
    const auto n = static_cast<std::size_t>(PyUnicode_GET_LENGTH(o));
    const std::size_t at = out.size();
    bool replaced = false;
    switch (PyUnicode_KIND(o)) {
    case PyUnicode_1BYTE_KIND: {
        const Py_UCS1 *p = PyUnicode_1BYTE_DATA(o);
        out.resize(at + n);
        char16_t *q = out.data() + at;
        // One-byte storage holds U+0000 to U+00FF, so widening is enough and no surrogate can
        // occur.
        for (std::size_t i = 0; i < n; ++i)
            q[i] = p[i];
        break;
    }
    case PyUnicode_2BYTE_KIND: {
        const Py_UCS2 *p = PyUnicode_2BYTE_DATA(o);
        out.resize(at + n);
        char16_t *q = out.data() + at;
        for (std::size_t i = 0; i < n; ++i) {
            const bool lone = IsSurrogate(p[i]);
            replaced |= lone;
            q[i] = lone ? Replacement : static_cast<char16_t>(p[i]);
        }
        break;
    }
    default: {
        const Py_UCS4 *p = PyUnicode_4BYTE_DATA(o);
        for (std::size_t i = 0; i < n; ++i) {
            const Py_UCS4 c = p[i];
            if (c >= 0x10000) {
                // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten
                // bits 0x200 give 0xDE00.
                out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else if (IsSurrogate(c)) {
                replaced = true;
                out.push_back(Replacement);
            } else {
                out.push_back(static_cast<char16_t>(c));
            }
        }
        break;
    }
    }
    // Bytes returned earlier with false, as they are no str a caller could hand back.
    exact = !replaced;
}

py::str TextObject(TextView text)
{
    char16_t maxChar = 0;
    for (const char16_t c : text)
        maxChar = std::max(maxChar, c);
    // The comparison spares most texts the scan; units from U+E000 up pass it too, so the scan
    // decides.
    if (maxChar >= 0xD800 && std::any_of(text.begin(), text.end(), [](char16_t c) { return IsSurrogate(c); })) {
        // Pairs become one character, unpaired ones U+FFFD, as the UTF-8 writer has it.
        const std::string utf8 = EncodeUtf8(text);
        PyObject *s = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
        if (!s)
            throw py::error_already_set();
        return py::reinterpret_steal<py::str>(s);
    }
    // The limit picks the storage: up to 0x7F ASCII, also for an empty text, up to 0xFF one byte,
    // above that two bytes. The copies below rely on the same borders.
    PyObject *s = NewStr(text.size(), maxChar < 0x80 ? 0x7F : maxChar);
    if (maxChar < 0x100) {
        Py_UCS1 *p = PyUnicode_1BYTE_DATA(s);
        std::copy(text.begin(), text.end(), p);
    } else {
        std::memcpy(PyUnicode_2BYTE_DATA(s), text.data(), text.size() * sizeof(char16_t));
    }
    return py::reinterpret_steal<py::str>(s);
}

} // namespace quillora::python
