#include "run/BackgroundArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A tile is one screen. Two bands per tile (with a bare strip of sky between them) make the
// picture repeat itself every half tile: the same sky gradient and the same layers half a tile
// apart. One band per tile puts sky half a tile away from the band, rows that look nothing alike.
TEST(BackgroundBandTest, EachTileHoldsOneSilhouetteBandNotAHalfTileRepeat) {
    for (const std::string& name : Art::Names()) {
        SCOPED_TRACE(name);
        const Picture p = Art::Draw(name);
        const std::vector<float> rows = RowBrightness(p);
        const size_t n = rows.size();
        float halfShift = 0;
        for (size_t y = 0; y < n; ++y) halfShift += std::fabs(rows[y] - rows[(y + n / 2) % n]);
        halfShift /= static_cast<float>(n);
        const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
        EXPECT_GT(halfShift, 0.25f * (*hi - *lo)) << "rows half a tile apart differ by " << halfShift
                                                   << " of a brightness range " << (*hi - *lo);
    }
}

} // namespace
