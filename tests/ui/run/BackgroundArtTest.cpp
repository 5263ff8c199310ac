#include "run/BackgroundArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Pellix::Engine::Picture;
namespace Art = Pellix::Game::BackgroundArt;

// Mean colour difference of two rows.
float RowDistance(const Picture& p, int a, int b) {
    float sum = 0;
    for (int x = 0; x < p.Width(); ++x) {
        const auto ca = p.At(x, a), cb = p.At(x, b);
        sum += std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b);
    }
    return sum / static_cast<float>(p.Width());
}

// Scrolling shows the last row right above the first: that seam must be no harder than the
// picture's own steps from row to row next to it.
TEST(BackgroundArtTest, EveryPictureWrapsVertically) {
    for (const std::string& name : Art::Names()) {
        SCOPED_TRACE(name);
        const Picture p = Art::Draw(name, 120, 214);
        const int h = p.Height();
        const float near = std::max({RowDistance(p, h - 3, h - 2), RowDistance(p, h - 2, h - 1), RowDistance(p, 0, 1),
                                     RowDistance(p, 1, 2)});
        EXPECT_LE(RowDistance(p, h - 1, 0), near * 1.5f + 0.01f) << "steps next to the seam " << near;
        EXPECT_EQ(p.At(5, 5).a, 1.0f) << "the ground is opaque";
    }
}

// The ground seen from above has no horizon: no band of rows (a sky) is much lighter than the rest,
// so whatever offset the scroll shows, the picture reads the same way up. Each quarter of the tile
// keeps the mean brightness of the whole, and the lightest row is no sky-bright stripe.
TEST(BackgroundArtTest, NoPictureHasAHorizon) {
    for (const std::string& name : Art::Names()) {
        SCOPED_TRACE(name);
        const Picture p = Art::Draw(name);
        std::vector<float> rows;
        float total = 0;
        for (int y = 0; y < p.Height(); ++y) {
            float sum = 0;
            for (int x = 0; x < p.Width(); ++x) {
                const auto c = p.At(x, y);
                sum += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            }
            rows.push_back(sum / static_cast<float>(p.Width()));
            total += rows.back();
        }
        const float mean = total / static_cast<float>(rows.size());
        const size_t quarter = rows.size() / 4;
        for (size_t q = 0; q < 4; ++q) {
            float sum = 0;
            for (size_t y = q * quarter; y < (q + 1) * quarter; ++y) sum += rows[y];
            EXPECT_NEAR(sum / static_cast<float>(quarter), mean, 0.06f) << "quarter " << q;
        }
        const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
        EXPECT_LT(*hi - *lo, 0.25f) << "rows from " << *lo << " to " << *hi;
    }
}

TEST(BackgroundArtTest, LocationsLookDifferentAndTexturesRepeat) {
    std::vector<Pellix::Engine::Color> means;
    for (const std::string& name : Art::Names()) {
        const Picture p = Art::Draw(name, 60, 107);
        Pellix::Engine::Color sum{0, 0, 0, 0};
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x) sum = sum + p.At(x, y);
        }
        means.push_back(sum * (1.0f / static_cast<float>(p.Width() * p.Height())));
        EXPECT_TRUE(Art::Texture(name)->repeat) << name;
        EXPECT_EQ(Art::Texture(name), Art::Texture(name)) << name;
    }
    for (size_t i = 0; i < means.size(); ++i) {
        for (size_t j = i + 1; j < means.size(); ++j) {
            const float d = std::fabs(means[i].r - means[j].r) + std::fabs(means[i].g - means[j].g) +
                            std::fabs(means[i].b - means[j].b);
            EXPECT_GT(d, 0.05f) << Art::Names()[i] << " vs " << Art::Names()[j];
        }
    }
    // An unknown picture is a plain ground rather than a failure.
    EXPECT_NE(Art::Texture("Backgrounds/Nowhere"), nullptr);
}

// Painters that share the rows must make the picture one painter makes, byte for byte: shapes
// crossing a band edge (crowns, rocks, the meandering bands) are where a mistake would show.
TEST(BackgroundArtTest, PaintingInBandsMakesTheSameBytes) {
    for (const std::string& name : Art::Names()) {
        SCOPED_TRACE(name);
        const Picture whole = Art::Draw(name, 360, 640, 1);
        for (int threads : {2, 3, 4}) EXPECT_EQ(Art::Draw(name, 360, 640, threads).Pixels(), whole.Pixels()) << threads << " painters";
    }
}

} // namespace
