#pragma once

#include "platform/core/Random.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Pellix::Utils::Extensions {

// In-place shuffles that move every item (one single cycle, Sattolo's algorithm), drawing from
// the engine's random source (or Source: Engine::PresentationRandom for what only shows). A draw
// of exactly 1 leaves that item in place.
struct ArrayExtensions {
    template <typename Source = Engine::Random, typename T>
    static void Shuffle(std::vector<T>& array) {
        Shuffle<Source>(array, 0, static_cast<int>(array.size()));
    }

    // Shuffles the `len` items from `start`; the items outside the range do not move.
    template <typename Source = Engine::Random, typename T>
    static void Shuffle(std::vector<T>& array, int start, int len) {
        if (len < 2 || start < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > array.size()) return;
        for (int k = len - 1; k >= 1; --k) {
            const float r = Source::Value();
            const int j = start + static_cast<int>(std::floor(r * static_cast<float>(k)));
            using std::swap;
            swap(array[static_cast<size_t>(start + k)], array[static_cast<size_t>(j)]);
        }
    }
};

} // namespace Pellix::Utils::Extensions
