#pragma once

#include <cstdint>

namespace Pellix::Engine {

// Fragments shaded in one frame, per layer of the frame (a debug measure of overdraw): every
// fragment a draw sends to the fragment stage after the depth test, whether it ends up visible
// (blended at alpha 0 included) or not.
struct PixelCounts {
    enum Layer { Background, Opaque, Shadows, Transparent, Particles, Interface, kLayers };
    uint64_t layer[kLayers] = {};
    int width = 0, height = 0; // the frame counted
    uint64_t Total() const {
        uint64_t sum = 0;
        for (uint64_t n : layer) sum += n;
        return sum;
    }
    static const char* Name(int layer);
};

} // namespace Pellix::Engine
