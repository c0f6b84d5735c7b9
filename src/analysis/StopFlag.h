#pragma once
// The stop flag of long operations.

#include <atomic>

namespace quillora {

// 1 means the user asked to stop. Long operations clear it when they start and test it at fixed
// points; it is not cleared when they end.
inline std::atomic<int> abortFlag{0};

} // namespace quillora
