/*
 * Checks the array shuffle and the random source beneath it. The shuffle moves every item of the
 * range it is given and leaves the rest in place. Fixed seeds make each run repeatable, and many
 * rounds stand in for a proof over all outcomes.
 */
#include "platform/core/Random.h"
#include "platform/core/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Pellix::Engine::Random;
using Pellix::Utils::Extensions::ArrayExtensions;

TEST(ArrayExtensionsTest, SmallArraysEitherSwapOrRotate) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<int> two{1, 2};
        ArrayExtensions::Shuffle(two);
        // With two items, the swap is the only order that moves both.
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> three{0, 1, 2};
        ArrayExtensions::Shuffle(three);
        for (int k = 0; k < 3; ++k) EXPECT_NE(three[static_cast<size_t>(k)], k) << "an item kept its place";
        seen.insert(three);
    }
    // Of the six orders of three items, only these two leave none in place, and 400 rounds have to
    // show both.
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}})) << "only the two rotations";
}

TEST(ArrayExtensionsTest, RangedShuffleLeavesTheRestAlone) {
    Random::Seed(11);
    for (int i = 0; i < 200; ++i) {
        std::vector<int> v{0, 1, 2, 3, 4};
        ArrayExtensions::Shuffle(v, 0, 4);
        EXPECT_EQ(v.back(), 4);
        std::vector<int> w{0, 1, 2, 3, 4, 5};
        // The arguments are start and count, not start and end: 2 and 3 cover indexes 2 to 4.
        ArrayExtensions::Shuffle(w, 2, 3);
        EXPECT_EQ(w[0], 0);
        EXPECT_EQ(w[1], 1);
        EXPECT_EQ(w[5], 5);
        EXPECT_EQ(std::set<int>(w.begin() + 2, w.begin() + 5), (std::set<int>{2, 3, 4}));
    }
    std::vector<int> empty, one{9};
    ArrayExtensions::Shuffle(empty);
    ArrayExtensions::Shuffle(one);
    ArrayExtensions::Shuffle(one, 0, 1);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, (std::vector<int>{9}));
}

TEST(RandomTest, RangesHoldTheirEnds) {
    Random::Seed(3);
    bool sawA = false;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The integer range leaves out its upper end, while the float range below may reach it.
        const int k = Random::Range(2, 5);
        ASSERT_GE(k, 2);
        ASSERT_LT(k, 5);
        sawA |= k == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawA);
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::Seed(99);
    const uint32_t a = Random::Bits();
    Random::Seed(99);
    EXPECT_EQ(Random::Bits(), a) << "a seed repeats its sequence";
}
