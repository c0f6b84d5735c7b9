#pragma once
// The two power-word lists built into the program; read-only, never changed at run time.

#include "common/Text.h"

#include <span>

namespace quillora {

// The reset list: 1,828 different entries, "0" first and "zinger" last. "Load defaults" and
// "Add defaults" take it, and the readers for editing use it when the file is missing.
std::span<const TextView> PowerWordsMemo();

// The first-start list: 1,897 lines (the reset list less 45 entries, 114 entries doubled),
// ending "worth", "zinger", "zinger"; written when the power-word file is missing at start-up.
std::span<const TextView> DefaultPowerWordsMemo();

} // namespace quillora
