#include "cli/OrderedRun.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora::cli {
namespace {

void RunOnThisThread(const std::function<PieceTask()> &next, const PieceWrite *write,
                     const std::function<void(std::size_t, std::string &)> &consume)
{
    std::string out;
    std::uint64_t offset = 0;
    for (std::size_t k = 0;; ++k) {
        const PieceTask task = next();
        if (!task)
            return;
        out.clear();
        task(out);
        if (write) {
            (*write)(k, offset, out);
            offset += out.size();
        }
        consume(k, out);
    }
}

// A piece made and not yet consumed: its output, or its failure; with writing, where it goes
// and whether it is written.
struct Slot {
    bool ready = false;
    std::string out;
    std::exception_ptr error;
    std::uint64_t offset = 0;
    bool written = false;
};

void RunOrdered(unsigned jobs, const std::function<PieceTask()> &next, const PieceWrite *write,
                const std::function<void(std::size_t, std::string &)> &consume)
{
    if (jobs <= 1)
        return RunOnThisThread(next, write, consume);

    const std::size_t window =
        std::min(std::size_t(jobs) * PiecesAheadPerJob, std::max(std::size_t(jobs) * 2, MaxPiecesAhead));
    std::mutex mutex;                   // guards everything below but next()
    std::mutex takeMutex;               // one next() at a time, and pieces numbered in the order taken
    std::condition_variable pieceReady; // the consumer waits on it
    std::condition_variable roomAhead;  // the workers wait on it
    std::vector<Slot> slots(window);    // piece k in slots[k % window]
    std::vector<std::string> spare;     // buffers consumed, for the next pieces
    std::size_t taken = 0;              // pieces taken from next()
    std::size_t consumed = 0;           // pieces handed to consume
    std::size_t end = SIZE_MAX;         // where next() returned no task
    std::size_t bytesAhead = 0;         // output bytes made and not yet consumed
    bool stop = false;                  // nothing more is taken
    std::size_t placed = 0;             // pieces whose offset is known (with writing)
    std::uint64_t placedEnd = 0;        // the offset after the last of them

    std::size_t writeNext = 0;          // the next placed piece to write (with writing)
    bool writerDone = false;            // the writing thread is to stop
    std::condition_variable placedMore; // the writing thread waits on it
    // Threads are started as the work proves to need them: each piece taken asks for one more,
    // up to jobs, so that a few titles do not start a thread per core.
    std::size_t threadsAsked = 1;  // threads started or asked for
    std::size_t threadsWanted = 0; // asked for and not yet started by the calling thread

    // With writing, a thread of its own writes the placed pieces in order, each marked written (or
    // failed) as it is done, so that no worker stops making pieces to wait for the file (a file
    // takes one write at a time all the same). It stops at the first failure: no later piece is
    // consumed then.
    auto writer = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            placedMore.wait(lock, [&] { return writerDone || writeNext < placed; });
            if (writerDone)
                return;
            const std::size_t j = writeNext++;
            Slot &slot = slots[j % window];
            // Only this thread touches a placed slot's output until it is marked written.
            lock.unlock();
            std::exception_ptr error;
            try {
                (*write)(j, slot.offset, slot.out);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            slot.written = true;
            pieceReady.notify_one();
            if (error) {
                slot.error = std::move(error);
                stop = true;
                roomAhead.notify_all();
                return;
            }
        }
    };
    auto finish = [&](std::size_t k, std::string out, std::exception_ptr error) {
        std::unique_lock lock(mutex);
        Slot &slot = slots[k % window];
        slot.ready = true;
        slot.written = false;
        bytesAhead += out.size();
        slot.out = std::move(out);
        slot.error = std::move(error);
        if (slot.error)
            stop = true;
        if (!write)
            return;
        // The pieces made in an unbroken run after those placed get their offsets now.
        const std::size_t placedBefore = placed;
        while (placed < taken && slots[placed % window].ready && !slots[placed % window].error) {
            Slot &made = slots[placed % window];
            made.offset = placedEnd;
            placedEnd += made.out.size();
            ++placed;
        }
        if (placed != placedBefore)
            placedMore.notify_one();
    };
    auto worker = [&] {
        for (;;) {
            std::unique_lock take(takeMutex);
            std::size_t k = 0;
            {
                std::unique_lock lock(mutex);
                // Taking a piece far ahead of the consumer would only hold memory.
                roomAhead.wait(lock, [&] { return stop || (taken < consumed + window && bytesAhead < MaxBytesAhead); });
                if (stop)
                    return;
                k = taken;
            }
            PieceTask task;
            std::exception_ptr error;
            try {
                task = next();
            } catch (...) {
                error = std::current_exception();
            }
            std::string out;
            bool askThread = false;
            {
                std::lock_guard lock(mutex);
                if (task) {
                    taken = k + 1;
                    if (!spare.empty()) {
                        out = std::move(spare.back());
                        spare.pop_back();
                    }
                    if (threadsAsked < jobs) {
                        ++threadsAsked;
                        ++threadsWanted;
                        askThread = true;
                    }
                } else {
                    stop = true;
                    if (!error)
                        end = k;
                }
            }
            take.unlock();
            if (askThread)
                pieceReady.notify_one();
            if (!task) {
                if (error)
                    finish(k, {}, std::move(error));
                pieceReady.notify_one();
                roomAhead.notify_all();
                return;
            }
            try {
                task(out);
            } catch (...) {
                error = std::current_exception();
            }
            finish(k, std::move(out), error);
            pieceReady.notify_one();
            if (error)
                roomAhead.notify_all();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(jobs);
    // A process or memory limit may allow fewer threads than asked for: the run goes on with
    // those it got, on this thread alone when there are none; the output is the same.
    const auto startThread = [&] {
        try {
            threads.emplace_back(worker);
            return true;
        } catch (const std::exception &) { // std::system_error, or std::bad_alloc for its state
            return false;
        }
    };
    std::thread writing;
    if (write) {
        try {
            writing = std::thread(writer);
        } catch (const std::exception &) {
            return RunOnThisThread(next, write, consume);
        }
    }
    const auto stopWriting = [&] {
        if (!writing.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            writerDone = true;
        }
        placedMore.notify_one();
        writing.join();
    };
    if (!startThread()) {
        stopWriting();
        return RunOnThisThread(next, write, consume);
    }

    // Nothing may leave this function while a thread runs: a failure here stops the workers too.
    std::exception_ptr error;
    try {
        for (std::size_t k = 0;; ++k) {
            std::string out;
            {
                std::unique_lock lock(mutex);
                Slot &slot = slots[k % window];
                for (;;) {
                    pieceReady.wait(lock, [&] {
                        return threadsWanted > 0 || (slot.ready && (!write || slot.written || slot.error)) || k == end;
                    });
                    if (threadsWanted == 0)
                        break;
                    --threadsWanted;
                    if (stop)
                        continue;
                    lock.unlock();
                    const bool started = startThread();
                    lock.lock();
                    if (!started)
                        threadsAsked = jobs;
                }
                if (!slot.ready)
                    break;
                slot.ready = false;
                bytesAhead -= slot.out.size();
                out = std::move(slot.out);
                if (slot.error)
                    std::rethrow_exception(std::move(slot.error));
            }
            consume(k, out);
            out.clear();
            {
                std::lock_guard lock(mutex);
                spare.push_back(std::move(out));
                consumed = k + 1;
            }
            roomAhead.notify_one();
        }
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    roomAhead.notify_all();
    for (std::thread &t : threads)
        t.join();
    stopWriting();
    if (error)
        std::rethrow_exception(error);
}

} // namespace

void RunInOrder(unsigned jobs, const std::function<PieceTask()> &next,
                const std::function<void(std::size_t, std::string &)> &consume)
{
    RunOrdered(jobs, next, nullptr, consume);
}

void RunInOrderAtOffsets(unsigned jobs, const std::function<PieceTask()> &next, const PieceWrite &write,
                         const std::function<void(std::size_t, std::string &)> &consume)
{
    RunOrdered(jobs, next, &write, consume);
}

} // namespace quillora::cli
