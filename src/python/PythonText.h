#pragma once
// Texts between Python and the program: a title given as str (or UTF-8 bytes) as the program's
// text, and a text as a str.

#include "common/Text.h"

#include <pybind11/pybind11.h>

#include <cstddef>

namespace quillora::python {

namespace py = pybind11;

// The text of a title, appended to out: a str's code points (surrogate code points, which no
// file can hold, become U+FFFD), or bytes decoded as UTF-8 (malformed sequences becoming U+FFFD).
// exact is set when the str holds just the text's characters. Throws TypeError naming the title
// (position from 1) for any other object.
void AppendTitleText(Text &out, py::handle title, std::size_t position, bool &exact);
// The most code units AppendTitleText appends for title; 0 for an object it does not take.
std::size_t MostTitleUnits(py::handle title);

// The str of a text as json.loads reads the text's JSON string: unpaired surrogates become U+FFFD.
py::str TextObject(TextView text);

} // namespace quillora::python
