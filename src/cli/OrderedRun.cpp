#include "cli/OrderedRun.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora::cli {
namespace {

constexpr std::size_t PiecesAheadPerJob = 4;

} // namespace

void RunInOrder(std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)> &produce,
                const std::function<void(std::size_t, std::string &)> &consume)
{
    if (jobs <= 1 || count <= 1) {
        for (std::size_t k = 0; k < count; ++k) {
            std::string piece = produce(k);
            consume(k, piece);
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> results(count);
    std::vector<char> ready(count, 0);
    std::size_t next = 0;     // the next piece to start
    std::size_t consumed = 0; // pieces handed to consume
    bool failed = false;
    std::exception_ptr error;
    const std::size_t window = std::size_t(jobs) * PiecesAheadPerJob;

    auto worker = [&] {
        for (;;) {
            std::size_t k;
            {
                std::unique_lock lock(mutex);
                // Starting a piece far ahead of the consumer would only hold memory.
                changed.wait(lock, [&] { return failed || next >= count || next < consumed + window; });
                if (failed || next >= count)
                    return;
                k = next++;
            }
            try {
                std::string piece = produce(k);
                std::lock_guard lock(mutex);
                results[k] = std::move(piece);
                ready[k] = 1;
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failed) {
                    failed = true;
                    error = std::current_exception();
                }
            }
            changed.notify_all();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(jobs);
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(worker);

    for (std::size_t k = 0; k < count; ++k) {
        std::string piece;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return failed || ready[k]; });
            if (failed)
                break;
            piece = std::move(results[k]);
        }
        try {
            consume(k, piece);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failed) {
                failed = true;
                error = std::current_exception();
            }
        }
        {
            std::lock_guard lock(mutex);
            consumed = k + 1;
            if (failed)
                break;
        }
        changed.notify_all();
    }
    changed.notify_all();
    for (std::thread &t : threads)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace quillora::cli
