/*
 * Feeds frame costs to the histogram and to a plain list, then compares the histogram's
 * percentiles with those picked from the list. The random generator has a fixed seed, so the
 * values repeat from run to run on the same standard library. A second test covers no samples, a
 * single one, and costs outside the bucket range.
 */
#include "platform/host/FrameCostHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using Pellix::Engine::FrameCostHistogram;

namespace {
// Takes a copy because nth_element reorders it. For 50,000 values, p = 0.99 picks index 49,500,
// and p = 1 is clamped to 49,999. The list must not be empty, or size() - 1 wraps round.
double Exact(std::vector<double> values, double p) {
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}
} // namespace

TEST(FrameCostHistogramTest, PercentilesWithinHalfAPercentOfTheExactOnes) {
    std::mt19937 rng(11);
    // Steady frames with rare stalls, as a session has them; and costs spread over decades.
    std::lognormal_distribution<double> steady(std::log(300.0), 0.2);
    std::uniform_real_distribution<double> stall(5'000, 80'000);
    std::uniform_real_distribution<double> decades(-1, 7);
    for (int shape = 0; shape < 2; ++shape) {
        FrameCostHistogram h;
        std::vector<double> all;
        double sum = 0;
        for (int i = 0; i < 50'000; ++i) {
            // Every 97th frame stalls, 516 of 50,000, so index 49,500 falls just past the 49,484
            // steady frames, where the costs jump.
            const double v = shape == 0 ? (i % 97 == 0 ? stall(rng) : steady(rng)) : std::pow(10.0, decades(rng));
            h.Add(v);
            all.push_back(v);
            sum += v;
        }
        EXPECT_EQ(h.Count(), all.size());
        EXPECT_NEAR(h.Mean(), sum / static_cast<double>(all.size()), 1e-9 * sum);
        for (const double p : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
            const double exact = Exact(all, p);
            EXPECT_NEAR(h.Percentile(p), exact, exact * 0.005) << "shape " << shape << " p " << p;
        }
    }
}

TEST(FrameCostHistogramTest, EdgesStayWithinWhatWasSeen) {
    FrameCostHistogram h;
    EXPECT_EQ(h.Percentile(0.99), 0);
    EXPECT_EQ(h.Mean(), 0);
    h.Add(412.5);
    EXPECT_EQ(h.Percentile(0.99), 412.5) << "one frame: its own cost";
    FrameCostHistogram extremes;
    extremes.Add(0.01);  // below the first bucket
    extremes.Add(3e9);   // above the last
    extremes.Add(std::nan(""));
    EXPECT_EQ(extremes.Percentile(1.0), 3e9);
    EXPECT_EQ(extremes.Percentile(0.0), 0) << "a cost that is not a number counts as 0";
    EXPECT_TRUE(std::isfinite(extremes.Mean()));
}
