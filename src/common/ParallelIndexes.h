#pragma once
// Work on the indexes 0..count-1 shared among a few threads, each index taken once.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora {

// Runs work on up to `jobs` threads, this one among them: each thread calls makeWorker() once
// for a worker of its own (its scratch state, say), then the worker with every index it takes.
// The first exception stops the handing out; it is rethrown here once every thread has ended.
template <class MakeWorker> void ForEachIndexOnThreads(std::size_t count, unsigned jobs, MakeWorker makeWorker)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&] {
        try {
            auto worker = makeWorker();
            for (std::size_t i; (i = next.fetch_add(1)) < count;)
                worker(i);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    std::vector<std::thread> threads;
    const std::size_t helpers = std::min<std::size_t>(std::max(jobs, 1u), std::max<std::size_t>(count, 1)) - 1;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(run);
    run();
    for (std::thread &t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quillora
