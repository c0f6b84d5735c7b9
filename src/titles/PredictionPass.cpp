/*
 * Runs predictions on a background thread that spreads the items over workers, while the owner
 * polls take for finished rates. A worker writes its item's slot in rates_ and then raises the
 * matching flag in done_; take reads a rate only after seeing that flag.
 */
#include "titles/PredictionPass.h"

#include "common/ParallelIndexes.h"
#include "titles/PredictedRates.h"

#include <exception>

namespace quillora {

PredictionPass::PredictionPass(std::vector<Item> items, const AudienceModel &model, ScorerFiles files, unsigned jobs)
    : items_(std::move(items)), model_(model), files_(std::move(files)), rates_(items_.size(), 0.0),
      done_(new std::atomic<bool>[items_.size()])
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        done_[i] = false;
    // Started last, once the flags are cleared, since the thread uses the members at once.
    runner_ = std::thread([this, jobs] {
        try {
            ForEachIndexOnThreads(items_.size(), jobs, [this] {
                // Each worker takes the scorers' indexes once, as a batch of the command line does.
                return
                    [this, indexes = TakeScorerIndexes(files_), scratch = PredictionScratch()](std::size_t i) mutable {
                        if (stop_)
                            return;
                        rates_[i] = PredictTitleRate(items_[i].title, model_, indexes, scratch);
                        done_[i].store(true, std::memory_order_release);
                    };
            });
        } catch (const std::exception &e) {
            const std::lock_guard<std::mutex> hold(errorLock_);
            error_ = e.what();
        }
        // Set after error_, and on failure too, so once take returns true the reason can be read.
        ended_ = true;
    });
}

PredictionPass::~PredictionPass()
{
    stop_ = true;
    runner_.join();
}

bool PredictionPass::take(std::vector<std::pair<std::uint32_t, double>> &out)
{
    const bool ended = ended_.load();
    // Items are handed out in order, so what is finished is a prefix and a few beyond it.
    while (taken_ < items_.size() && done_[taken_].load(std::memory_order_acquire)) {
        out.emplace_back(items_[taken_].key, rates_[taken_]);
        ++taken_;
    }
    if (!ended)
        return false;
    // After an error there may be gaps: with items 0, 1 and 3 finished, the loop above stops at 2
    // and item 3 is handed out here.
    for (std::size_t i = taken_; i < items_.size(); ++i)
        if (done_[i].load(std::memory_order_acquire))
            out.emplace_back(items_[i].key, rates_[i]);
    taken_ = items_.size();
    return true;
}

std::string PredictionPass::error() const
{
    const std::lock_guard<std::mutex> hold(errorLock_);
    return error_;
}

} // namespace quillora
