#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pellix::Engine {

// Frame costs in microseconds for the run statistics, in constant memory however long the session:
// counts in logarithmic buckets, each 1 % wider than the one below, from 0.1 µs to 100 s. A
// percentile is exact to the bucket, i.e. within 0.5 %, and never outside the smallest and largest
// cost seen; the mean is exact.
class FrameCostHistogram {
public:
    static constexpr double MIN_US = 0.1;
    static constexpr double RATIO = 1.01;

    FrameCostHistogram();

    void Add(double us);
    uint64_t Count() const { return count_; }
    double Mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    // The cost below which a share p (0..1) of the frames fall: the k-th smallest cost with
    // k = floor(p * count), clamped to the last; 0 when empty.
    double Percentile(double p) const;

private:
    static size_t Bucket(double us);
    std::vector<uint64_t> counts_;
    uint64_t count_ = 0;
    double sum_ = 0;
    double min_ = 0;
    double max_ = 0;
};

} // namespace Pellix::Engine
