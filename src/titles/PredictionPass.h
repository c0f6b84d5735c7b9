#pragma once
// One pass of predicted rates over titles in the background: worker threads score the titles and
// the profile's model predicts their rates, while the caller (the titles table) collects what is
// finished from time to time. Deleting the pass stops it (the titles being scored are finished
// first).

#include "analysis/AudienceModel.h"
#include "analysis/ScorerIndexes.h"
#include "common/Text.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quillora {

class PredictionPass {
public:
    // A title to predict and the caller's key for it.
    struct Item {
        std::uint32_t key = 0;
        Text title;
    };

    // Starts scoring items, in their order, on `jobs` worker threads.
    PredictionPass(std::vector<Item> items, const AudienceModel &model, ScorerFiles files, unsigned jobs);
    ~PredictionPass();
    PredictionPass(const PredictionPass &) = delete;
    PredictionPass &operator=(const PredictionPass &) = delete;

    // Appends the (key, rate) of every item finished since the last call, in item order; true once
    // the pass has ended and everything it finished was taken.
    bool take(std::vector<std::pair<std::uint32_t, double>> &out);
    // Why the pass ended early (a scorer file that cannot be read); empty otherwise.
    std::string error() const;

private:
    std::vector<Item> items_;
    AudienceModel model_;
    ScorerFiles files_;
    std::vector<double> rates_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
    std::size_t taken_ = 0;
    mutable std::mutex errorLock_;
    std::string error_;
    std::thread runner_;
};

} // namespace quillora
