#pragma once
// Work taken piece by piece from a source, produced on several threads and consumed in order.

#include <cstddef>
#include <functional>
#include <string>

namespace quillora::cli {

// One piece of work: returns the piece's output.
using PieceTask = std::function<std::string()>;

// Takes the pieces from next() one at a time (never on two threads at once) until it returns an
// empty task, runs them on up to `jobs` threads (the calling thread alone when jobs is 1, or when
// no thread can be started) and calls consume(k, output) on the calling thread in the order the
// pieces were taken, k counting from 0, so the consumed sequence is the same for any job count.
// Only a few pieces per thread are taken ahead of the consumer, so memory follows the threads,
// not the number of pieces. When next, a task or consume throws, no further piece is taken and
// the first exception is rethrown once every thread has stopped.
void RunInOrder(unsigned jobs, const std::function<PieceTask()> &next,
                const std::function<void(std::size_t, std::string &)> &consume);

} // namespace quillora::cli
