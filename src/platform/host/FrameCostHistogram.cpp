/*
 * Counts frame costs in logarithmic buckets and reads percentiles back from the counts. Add also
 * keeps the sum, count and extremes, which Percentile uses to bound its answer.
 */
#include "platform/host/FrameCostHistogram.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {
namespace {
// Bucket 0 holds costs below MIN_US; bucket i >= 1 holds [MIN_US * RATIO^(i-1), MIN_US * RATIO^i);
// the last one everything above 100 s.
const double kLogRatio = std::log(FrameCostHistogram::RATIO);
// The span is log(1e9) / log(1.01), about 2082.7, rounded up to 2083; the two open-ended buckets
// make 2085. kLogRatio must stay declared above, since it is initialised first.
const size_t kBuckets = 2 + static_cast<size_t>(std::ceil(std::log(1e8 / FrameCostHistogram::MIN_US) / kLogRatio));
} // namespace

FrameCostHistogram::FrameCostHistogram() : counts_(kBuckets, 0) {}

size_t FrameCostHistogram::Bucket(double us) {
    if (!(us >= MIN_US)) return 0; // NaN too
    // A cost of 1 µs gives floor(231.4) + 1 = 232. The limit is checked while the index is still a
    // double, so a huge cost can't overflow the cast.
    const double i = 1.0 + std::floor(std::log(us / MIN_US) / kLogRatio);
    return i >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<size_t>(i);
}

void FrameCostHistogram::Add(double us) {
    // A cost that is negative or not finite counts as 0, so it can't spoil the sum.
    if (!std::isfinite(us) || us < 0) us = 0;
    ++counts_[Bucket(us)];
    min_ = count_ == 0 ? us : std::min(min_, us);
    max_ = count_ == 0 ? us : std::max(max_, us);
    sum_ += us;
    ++count_;
}

double FrameCostHistogram::Percentile(double p) const {
    if (count_ == 0) return 0;
    const double scaled = std::clamp(p, 0.0, 1.0) * static_cast<double>(count_);
    // k counts from 0: p = 0.5 of 4 costs gives k = 2, the third smallest. The limit matters for p
    // = 1, which would point past the last cost.
    const uint64_t k = std::min(count_ - 1, static_cast<uint64_t>(scaled));
    uint64_t seen = 0;
    for (size_t i = 0; i < counts_.size(); ++i) {
        seen += counts_[i];
        if (seen <= k) continue;
        if (i == 0) return min_;
        if (i == counts_.size() - 1) return max_;
        // Answers with the geometric middle of the bucket. The clamp keeps it within the costs
        // seen, so a single cost in this range comes back exactly.
        const double middle = MIN_US * std::exp((static_cast<double>(i) - 0.5) * kLogRatio);
        return std::clamp(middle, min_, max_);
    }
    return max_;
}

} // namespace Pellix::Engine
