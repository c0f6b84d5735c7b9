#pragma once
// Work taken piece by piece from a source, produced on several threads and consumed in order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillora::cli {

// Pieces taken ahead of the consumer, at most, per thread: enough that a thread the system leaves
// waiting for a while does not hold up the others for long. With many threads, no more than
// MaxPiecesAhead in all (but two per thread).
// Pieces whose output is large (a data file's rows) are held back by their bytes as well: no
// piece is taken while the outputs made and not yet consumed hold MaxBytesAhead or more.
inline constexpr std::size_t PiecesAheadPerJob = 8;
inline constexpr std::size_t MaxPiecesAhead = 256;
inline constexpr std::size_t MaxBytesAhead = std::size_t(16) << 20;

// One piece of work: appends the piece's output to out, which arrives empty (with the capacity of
// an earlier piece's output, so that the buffers are reused rather than made anew).
using PieceTask = std::function<void(std::string &out)>;

// Takes the pieces from next() one at a time (never on two threads at once) until it returns an
// empty task, runs them on up to `jobs` threads (the calling thread alone when jobs is 1, or when
// no thread can be started) and calls consume(k, output) on the calling thread in the order the
// pieces were taken, k counting from 0, so the consumed sequence is the same for any job count.
// Only a few pieces per thread are taken ahead of the consumer, so memory follows the threads,
// not the number of pieces. A failure belongs to its place in that order: when next (at piece k)
// or the task of piece k throws, the pieces before k are consumed, no piece from k on is, no
// further piece is taken, and the exception is rethrown once every thread has stopped; a failure
// of consume is rethrown likewise.
void RunInOrder(unsigned jobs, const std::function<PieceTask()> &next,
                const std::function<void(std::size_t, std::string &)> &consume);

// Where a piece's output goes: write(k, offset, bytes), offset being the byte length of the
// outputs of the pieces before k.
using PieceWrite = std::function<void(std::size_t k, std::uint64_t offset, std::string_view bytes)>;

// RunInOrder with the outputs written where they belong as soon as that is known, rather than by
// the consumer: once the lengths of every piece before a made piece are known it is placed, and
// the placed pieces are written in order by write(k, offset, bytes), one at a time, on a thread of
// their own beside the `jobs` workers (on the calling thread when jobs is 1), so that no worker
// stops making pieces to write them (a file takes one write at a time all the same).
// consume(k, output) then follows on the calling thread, in order, only after piece k is written;
// a failure of write belongs to its piece as a failure of its task does. Memory is bounded as for
// RunInOrder: a piece's output is held until consumed.
void RunInOrderAtOffsets(unsigned jobs, const std::function<PieceTask()> &next, const PieceWrite &write,
                         const std::function<void(std::size_t, std::string &)> &consume);

} // namespace quillora::cli
