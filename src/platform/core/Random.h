#pragma once

#include <cstdint>

namespace Pellix::Engine {

// The one seedable source of uniform random numbers (xoshiro128**). Main thread only.
class Random {
public:
    static void Seed(uint64_t seed);
    // Back to the state the process starts with, as if nothing had drawn yet.
    static void Reset();
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    // 32 raw random bits.
    static uint32_t Bits();

    // The whole generator state: a part of the game that needs a stream of its own (the daily
    // bridge, laid from its date alone) swaps its state in around its draws and back out after.
    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };
    static State GetState();
    static void SetState(const State& state);
};

} // namespace Pellix::Engine
