#include "run/BackgroundArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Pellix::Engine::Picture;
namespace Art = Pellix::Game::BackgroundArt;

// Mean brightness of each row.
std::vector<float> RowBrightness(const Picture& p) {
    std::vector<float> rows;
    for (int y = 0; y < p.Height(); ++y) {
        float sum = 0;
        for (int x = 0; x < p.Width(); ++x) {
            const auto c = p.At(x, y);
            sum += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        }
        rows.push_back(sum / static_cast<float>(p.Width()));
    }
    return rows;
}

// A tile is one screen: its silhouettes must form one band (one run of dark rows, counted round
// the wrap, since the tile repeats), not two bands with a bare strip of sky between them.
TEST(BackgroundBandTest, EachTileHoldsOneSilhouetteBand) {
    for (const std::string& name : Art::Names()) {
        SCOPED_TRACE(name);
        const Picture p = Art::Draw(name);
        const std::vector<float> rows = RowBrightness(p);
        const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
        ASSERT_GT(*hi - *lo, 0.05f) << "a picture with silhouettes darker than its sky";
        const float threshold = 0.5f * (*lo + *hi);
        int runs = 0;
        int darkRows = 0;
        const size_t n = rows.size();
        for (size_t y = 0; y < n; ++y) {
            const bool dark = rows[y] < threshold;
            const bool darkBefore = rows[(y + n - 1) % n] < threshold;
            if (dark) ++darkRows;
            if (dark && !darkBefore) ++runs;
        }
        EXPECT_EQ(runs, 1) << "silhouette bands per tile";
        // The band is a real part of the screen, not a strip.
        EXPECT_GT(darkRows, p.Height() / 10);
    }
}

} // namespace
