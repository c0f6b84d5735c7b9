#pragma once
// The Python objects of a title's result: its dict with the fields, values and types of the JSON
// line (json.loads of the line gives an equal dict), built from the analysis without the line.

#include "analysis/TitleAnalysis.h"
#include "common/Text.h"
#include "titles/RecordValues.h"
#include "titles/TitleResultFields.h"

#include <pybind11/pybind11.h>

#include <array>
#include <memory>
#include <string_view>

namespace quillora::python {

namespace py = pybind11;

// The value of a number field (ResultType::Integer or ResultType::Number) whose text is text, as
// json.loads reads the JSON line's number: an int, a float or None.
py::object NumberObject(TextView text, ResultType type);

// Builds the dicts of many titles, holding each text that repeats from title to title (advice,
// polarities, the count and score cells) as one str. Needs the interpreter's lock.
class ResultDictMaker {
public:
    // For about titles dicts.
    explicit ResultDictMaker(std::size_t titles);
    ~ResultDictMaker();
    ResultDictMaker(const ResultDictMaker &) = delete;
    ResultDictMaker &operator=(const ResultDictMaker &) = delete;

    // The dict of a title (trimmed, as scored), field by field as the JSON line writes them, the
    // insights left out. titleObject, when not null, is a str equal to title, which the dict holds.
    py::dict Make(TextView title, const TitleAnalysis &analysis, const RecordValues &record,
                  PyObject *titleObject = nullptr);
    // The same dict made straight from the title's values, without composing its row: for values
    // whose record reads back plainly (TitleValues::RecordReadsBackPlainly) only.
    py::dict MakeOfValues(TextView title, const TitleValues &values, PyObject *titleObject = nullptr);

private:
    struct Cache;
    // A new reference to the str of text, shared with the earlier texts equal to it of the slot
    // (the cell or record value it comes from).
    PyObject *Repeated(std::size_t slot, TextView text);
    // A new reference to the str of record value i, whose text is text.
    PyObject *RecordText(std::size_t i, TextView text);
    // A new reference to the str of count n (slot 0 the characters, 1 the words), whose digits
    // are digits.
    PyObject *CountText(std::size_t slot, std::size_t n, std::string_view digits);
    // A new reference to the str of the record written from values; fixedTexts receives the strs
    // (borrowed) of the fixed texts it holds, by value.
    PyObject *RecordObject(const TitleValues &values, const std::string_view (&digits)[RecordTags.size()],
                           std::array<PyObject *, RecordTags.size()> &fixedTexts);

    std::unique_ptr<Cache> cache_;
};

} // namespace quillora::python
