#pragma once
// A temporary data folder for benchmarks: the carried lexicons and the first-start power-word
// list, written once per program and removed when it ends.

#include "analysis/ScorerIndexes.h"

namespace quillora::bench {

// The scorers' files in the folder (written on the first call).
const ScorerFiles &BenchScorerFiles();

} // namespace quillora::bench
