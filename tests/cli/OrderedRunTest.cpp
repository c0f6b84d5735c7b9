#include "cli/OrderedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace quillora::cli {
namespace {

// A source of count numbered pieces, each piece's output its number, produced after a short
// pause that varies, so that the pieces finish out of order on several threads.
struct Source {
    std::size_t count;
    std::size_t failAt = SIZE_MAX; // the task of this piece throws
    std::size_t nextFailsAt = SIZE_MAX;
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> consumed{0};
    std::atomic<std::size_t> mostAhead{0};

    PieceTask Next()
    {
        const std::size_t k = taken.load();
        if (k == nextFailsAt)
            throw std::runtime_error("input failed");
        if (k >= count)
            return {};
        taken = k + 1;
        const std::size_t ahead = k + 1 - consumed.load();
        if (ahead > mostAhead)
            mostAhead = ahead;
        return [this, k](std::string &out) {
            std::this_thread::sleep_for(std::chrono::microseconds((k * 7919) % 500));
            if (k == failAt)
                throw std::runtime_error("piece failed");
            EXPECT_TRUE(out.empty());
            out += std::to_string(k);
        };
    }
};

TEST(OrderedRun, ThreadsAreStartedAsThePiecesNeedThem)
{
    // The threads that ever take a piece: one more is started for each piece taken, up to jobs.
    struct Case {
        std::size_t pieces;
        unsigned jobs;
        std::size_t mostThreads;
    };
    for (const Case c : {Case{0, 16, 1}, Case{1, 16, 2}, Case{3, 16, 4}, Case{200, 4, 4}}) {
        SCOPED_TRACE(c.pieces);
        Source source{c.pieces};
        std::mutex mutex;
        std::vector<std::thread::id> takers;
        std::size_t consumed = 0;
        RunInOrder(
            c.jobs,
            [&] {
                {
                    std::lock_guard lock(mutex);
                    if (std::find(takers.begin(), takers.end(), std::this_thread::get_id()) == takers.end())
                        takers.push_back(std::this_thread::get_id());
                }
                return source.Next();
            },
            [&](std::size_t, std::string &) { ++consumed; });
        EXPECT_EQ(consumed, c.pieces);
        EXPECT_LE(takers.size(), c.mostThreads);
    }
}

TEST(OrderedRun, ConsumesInOrderWithFewPiecesAhead)
{
    for (const unsigned jobs : {1u, 2u, 8u}) {
        SCOPED_TRACE(jobs);
        Source source{200};
        std::vector<std::string> seen;
        RunInOrder(
            jobs, [&] { return source.Next(); },
            [&](std::size_t k, std::string &out) {
                EXPECT_EQ(k, seen.size());
                seen.push_back(out);
                source.consumed = k + 1;
            });
        ASSERT_EQ(seen.size(), 200u);
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_EQ(seen[k], std::to_string(k));
        // Memory follows the threads: a few pieces per thread are taken ahead, whatever the count.
        EXPECT_LE(source.mostAhead.load(), std::size_t(jobs) * PiecesAheadPerJob + 1);
    }
}

TEST(OrderedRun, AFailureStopsTheRunAndIsRethrown)
{
    struct Case {
        const char *name;
        std::size_t failAt;      // a task throws
        std::size_t nextFailsAt; // the source throws
        std::size_t consumeFailsAt;
        const char *message;
    };
    const Case cases[] = {
        {"a task", 30, SIZE_MAX, SIZE_MAX, "piece failed"},
        {"the source", SIZE_MAX, 30, SIZE_MAX, "input failed"},
        {"the consumer", SIZE_MAX, SIZE_MAX, 30, "write failed"},
    };
    for (const Case &c : cases) {
        for (const unsigned jobs : {1u, 4u}) {
            SCOPED_TRACE(std::string(c.name) + ", jobs " + std::to_string(jobs));
            Source source{100000, c.failAt, c.nextFailsAt};
            std::size_t consumedCount = 0;
            try {
                RunInOrder(
                    jobs, [&] { return source.Next(); },
                    [&](std::size_t k, std::string &out) {
                        if (k == c.consumeFailsAt)
                            throw std::runtime_error("write failed");
                        EXPECT_EQ(out, std::to_string(k));
                        consumedCount = k + 1;
                        source.consumed = k + 1;
                    });
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            // Every piece before the failing one is consumed and none after it, whatever the
            // number of threads; taking stops soon after it.
            EXPECT_EQ(consumedCount, 30u);
            EXPECT_LE(source.taken.load(), 30u + 4u * PiecesAheadPerJob + 1u);
        }
    }
}

// Pieces written at their offsets by the workers: the bytes at each offset are the ordered
// concatenation, each piece is written once and before it is consumed, and a failed write stops
// the run at its piece as a failed task does.
TEST(OrderedRun, PiecesWrittenAtOffsetsFormTheOrderedOutput)
{
    struct Case {
        const char *name;
        std::size_t failAt;       // a task throws
        std::size_t writeFailsAt; // the write of this piece throws
        const char *message;
    };
    const Case cases[] = {
        {"no failure", SIZE_MAX, SIZE_MAX, nullptr},
        {"a task", 30, SIZE_MAX, "piece failed"},
        {"a write", SIZE_MAX, 30, "disk full"},
    };
    for (const Case &c : cases) {
        for (const unsigned jobs : {1u, 2u, 8u}) {
            SCOPED_TRACE(std::string(c.name) + ", jobs " + std::to_string(jobs));
            const std::size_t count = 300;
            Source source{count, c.failAt};
            std::string expected;
            for (std::size_t k = 0; k < count; ++k)
                expected += std::to_string(k);
            std::mutex mutex;
            std::string file(expected.size(), '.');
            std::vector<int> writes(count, 0);
            std::size_t consumedCount = 0;
            try {
                RunInOrderAtOffsets(
                    jobs, [&] { return source.Next(); },
                    [&](std::size_t k, std::uint64_t offset, std::string_view bytes) {
                        if (k == c.writeFailsAt)
                            throw std::runtime_error("disk full");
                        std::lock_guard lock(mutex);
                        ++writes[k];
                        file.replace(std::size_t(offset), bytes.size(), bytes);
                    },
                    [&](std::size_t k, std::string &out) {
                        EXPECT_EQ(k, consumedCount);
                        EXPECT_EQ(out, std::to_string(k));
                        std::lock_guard lock(mutex);
                        EXPECT_EQ(writes[k], 1);
                        consumedCount = k + 1;
                        source.consumed = k + 1;
                    });
                EXPECT_EQ(c.message, nullptr);
            } catch (const std::runtime_error &e) {
                ASSERT_NE(c.message, nullptr);
                EXPECT_STREQ(e.what(), c.message);
            }
            if (c.message == nullptr) {
                EXPECT_EQ(consumedCount, count);
                EXPECT_EQ(file, expected);
                EXPECT_LE(source.mostAhead.load(), std::size_t(jobs) * PiecesAheadPerJob + 1);
            } else {
                EXPECT_EQ(consumedCount, 30u);
            }
        }
    }
}

TEST(OrderedRun, EmptySourceConsumesNothing)
{
    for (const unsigned jobs : {1u, 3u}) {
        int calls = 0;
        RunInOrder(
            jobs, [] { return PieceTask(); }, [&](std::size_t, std::string &) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
} // namespace quillora::cli
