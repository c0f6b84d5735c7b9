#pragma once
// Doubles with a fixed count of decimals, the digits printf's "%.Nf" writes, without printf:
// the one-decimal insights cells and the six-decimal predicted rates.

#include <cstddef>
#include <string>

namespace quillora {

// The most bytes WritePrintfDecimals writes: a sign, 309 digits of the largest double, the point
// and up to nine decimals.
inline constexpr std::size_t MostPrintfDecimalsBytes = 320;

// Writes value at p with decimals (0 to 9) decimals, as printf's "%.Nf" writes it; returns the
// end of what was written.
char *WritePrintfDecimals(char *p, double value, int decimals);

// The same as a string.
std::string PrintfDecimalsText(double value, int decimals);

} // namespace quillora
