#pragma once
// The data the thesaurus tests and benchmarks share: the thesaurus as first start writes it and
// the first-start power-word list.

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/Text.h"
#include "powerwords/BuiltInPowerWords.h"

#include <string>
#include <vector>

namespace quillora::test {

// The carried thesaurus with the CR LF line ends of the copy written at first start.
inline const std::string &FirstStartThesaurus()
{
    static const std::string bytes = CarriedDataFileBytes(CarriedThesaurus());
    return bytes;
}

// The power-word list written at first start, entry by entry.
inline std::vector<Text> FirstStartPowerWords()
{
    std::vector<Text> list;
    for (TextView entry : PowerWordsMemo())
        list.emplace_back(entry);
    return list;
}

} // namespace quillora::test
