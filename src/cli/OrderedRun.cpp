#include "cli/OrderedRun.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora::cli {
namespace {

constexpr std::size_t PiecesAheadPerJob = 2;

void RunOnThisThread(const std::function<PieceTask()> &next,
                     const std::function<void(std::size_t, std::string &)> &consume)
{
    for (std::size_t k = 0;; ++k) {
        const PieceTask task = next();
        if (!task)
            return;
        std::string out = task();
        consume(k, out);
    }
}

} // namespace

void RunInOrder(unsigned jobs, const std::function<PieceTask()> &next,
                const std::function<void(std::size_t, std::string &)> &consume)
{
    if (jobs <= 1)
        return RunOnThisThread(next, consume);

    std::mutex mutex;     // guards everything below but next()
    std::mutex takeMutex; // one next() at a time, and pieces numbered in the order taken
    std::condition_variable changed;
    std::map<std::size_t, std::string> results;
    std::size_t taken = 0;    // pieces taken from next()
    std::size_t consumed = 0; // pieces handed to consume
    bool done = false;        // next() returned no task
    bool failed = false;
    std::exception_ptr error;
    const std::size_t window = std::size_t(jobs) * PiecesAheadPerJob;

    auto fail = [&] {
        std::lock_guard lock(mutex);
        if (!failed) {
            failed = true;
            error = std::current_exception();
        }
    };
    auto worker = [&] {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                // Taking a piece far ahead of the consumer would only hold memory.
                changed.wait(lock, [&] { return failed || done || taken < consumed + window; });
                if (failed || done)
                    return;
            }
            PieceTask task;
            std::size_t k = 0;
            try {
                std::lock_guard take(takeMutex);
                {
                    std::lock_guard lock(mutex);
                    if (failed || done)
                        return;
                }
                task = next();
                std::lock_guard lock(mutex);
                if (!task)
                    done = true;
                else
                    k = taken++;
            } catch (...) {
                fail();
            }
            if (task) {
                try {
                    std::string out = task();
                    std::lock_guard lock(mutex);
                    results.emplace(k, std::move(out));
                } catch (...) {
                    fail();
                }
            }
            changed.notify_all();
            if (!task)
                return;
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(jobs);
    // A process or memory limit may allow fewer threads than asked for: the run goes on with
    // those it got, on this thread alone when there are none; the output is the same.
    for (unsigned t = 0; t < jobs; ++t) {
        try {
            threads.emplace_back(worker);
        } catch (const std::exception &) { // std::system_error, or std::bad_alloc for its state
            break;
        }
    }
    if (threads.empty())
        return RunOnThisThread(next, consume);

    // Nothing may leave this function while a thread runs: a failure here stops the workers too.
    try {
        for (std::size_t k = 0;; ++k) {
            std::string piece;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return failed || results.count(k) != 0 || (done && k == taken); });
                if (failed || results.count(k) == 0)
                    break;
                auto it = results.find(k);
                piece = std::move(it->second);
                results.erase(it);
            }
            consume(k, piece);
            {
                std::lock_guard lock(mutex);
                consumed = k + 1;
            }
            changed.notify_all();
        }
    } catch (...) {
        fail();
    }
    changed.notify_all();
    for (std::thread &t : threads)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace quillora::cli
