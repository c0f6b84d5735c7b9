#pragma once
// Work split into numbered pieces, produced on several threads and consumed in number order.

#include <cstddef>
#include <functional>
#include <string>

namespace quillora::cli {

// Calls produce(k) for every k in [0, count) on `jobs` threads (on the calling thread alone when
// jobs is 1) and consume(k, result) on the calling thread in increasing k, so the consumed
// sequence is the same for any job count. At most a few pieces per thread wait to be consumed.
// When produce or consume throws, no further piece starts and the first exception is rethrown once
// every thread has stopped.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)> &produce,
                const std::function<void(std::size_t, std::string &)> &consume);

} // namespace quillora::cli
