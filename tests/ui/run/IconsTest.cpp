/*
 * Counts pixels in the pictures from Icons::Draw to show that icons can be told apart. GlyphMask
 * reduces an action face to a mask of its near-white pixels, so the first test compares shape
 * alone, while the family test compares colour and alpha at each pixel. The last test walks the
 * listed names, checking coverage, an empty corner and the sprite lookup.
 */
#include "ui/common/Icons.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Pellix::Engine::Picture;
namespace Icons = Pellix::UI::Icons;

// Pixels of the white glyph on an action face: what tells the actions apart without colour.
std::vector<bool> GlyphMask(const Picture& p) {
    std::vector<bool> mask(static_cast<size_t>(p.Width() * p.Height()));
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            const auto c = p.At(x, y);
            // Green and blue may sit a little lower than red, so a slightly warm white counts,
            // while a half-transparent edge pixel does not.
            mask[static_cast<size_t>(y * p.Width() + x)] = c.a > 0.9f && c.r > 0.9f && c.g > 0.85f && c.b > 0.85f;
        }
    }
    return mask;
}

TEST(IconsTest, ActionGlyphsDifferInShapeNotOnlyInColour) {
    const std::array<const char*, 3> names = {"Icons/ActionJump", "Icons/ActionAttack", "Icons/ActionDefend"};
    std::array<std::vector<bool>, 3> masks;
    for (size_t i = 0; i < names.size(); ++i) masks[i] = GlyphMask(Icons::Draw(names[i], 96));
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            int differ = 0, either = 0;
            for (size_t k = 0; k < masks[i].size(); ++k) {
                // differ counts pixels set in just one of the two masks, either those set in at
                // least one. Both pictures are 96 wide, so an index means the same place in both.
                differ += masks[i][k] != masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            ASSERT_GT(either, 300) << names[i] << " / " << names[j] << ": a glyph is missing";
            // Judged against the union, so the glyph's size does not matter: with 1000 pixels in
            // either, more than 400 must differ.
            EXPECT_GT(differ, either * 2 / 5) << names[i] << " and " << names[j] << " have nearly the same outline";
        }
    }
}

// Icons of one family (the runes on their common stone, the crystal packs) still tell their items
// apart: every two differ over a good part of the picture.
TEST(IconsTest, RunesAndCrystalPacksEachHaveTheirOwnPicture) {
    const std::vector<std::vector<const char*>> families = {
        {"Icons/RuneGolem", "Icons/RuneGate", "Icons/RuneSkeleton", "Icons/RuneRepair"},
        {"Icons/PackPouch", "Icons/PackSack", "Icons/PackChest", "Icons/PackHoard", "Icons/Crystal"},
    };
    for (const auto& family : families) {
        std::vector<Picture> pictures;
        for (const char* name : family) pictures.push_back(Icons::Draw(name, 64));
        for (size_t i = 0; i < family.size(); ++i) {
            for (size_t j = i + 1; j < family.size(); ++j) {
                int differ = 0;
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        const auto a = pictures[i].At(x, y), b = pictures[j].At(x, y);
                        // The four differences are summed before the comparison, which adds 0 or
                        // 1: 0.1 in each colour and 0.05 in alpha make 0.35 and count.
                        differ += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) > 0.3f;
                    }
                }
                // Integer division gives 204 of 4096 pixels, so a pair needs at least 205.
                EXPECT_GT(differ, 64 * 64 / 20) << family[i] << " and " << family[j] << " look alike";
            }
        }
    }
}

TEST(IconsTest, EveryNamedIconDrawsAndUnknownNamesGiveNothing) {
    for (const std::string& name : Icons::Names()) {
        const Picture p = Icons::Draw(name, 64);
        int covered = 0;
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x) covered += p.At(x, y).a > 0.1f;
        }
        EXPECT_GT(covered, 64 * 64 / 10) << name;
        EXPECT_EQ(p.At(0, 0).a, 0.0f) << name << " bleeds into the corner";
        EXPECT_NE(Icons::Sprite(name), nullptr) << name;
    }
    EXPECT_EQ(Icons::Sprite("Icons/Nothing"), nullptr);
    EXPECT_EQ(Icons::Sprite(""), nullptr);
    EXPECT_EQ(Icons::Sprite("Icons/Coin"), Icons::Sprite("Icons/Coin")) << "drawn once and shared";
}

} // namespace
