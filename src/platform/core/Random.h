#pragma once

#include <array>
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

    // The whole state, to put back later (a test that seeds leaves the source as it found it).
    using Snapshot = std::array<uint32_t, 4>;
    static Snapshot Save();
    static void Restore(const Snapshot& state);
};

// A second source, for what only looks or sounds different (a spray of sparks, which of a sound's
// variants plays). Drawing from it never moves Random, so the presentation (a setting that shows
// fewer sparks, a sound cycle left half-way by the run before) cannot change what a seed plays.
// Starts each process at the same state; Random::Reset puts it back there too. Main thread only.
class PresentationRandom {
public:
    // Uniform float in [0, 1], both ends included.
    static float Value();
    static float Range(float a, float b);
    // Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
};

} // namespace Pellix::Engine
