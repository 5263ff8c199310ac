/*
 * Keeps two separate generator states, one for the game and one for the presentation, and steps
 * both with the same function. Raw 32-bit draws are then scaled to a float or an integer range by
 * shared helpers. Seed, Save and Restore touch only the game's state, while Reset puts both back.
 */
#include "platform/core/Random.h"

#include <cstddef>

namespace Pellix::Engine {
namespace {

struct State {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

State& Rng() {
    static State state;
    return state;
}

// The presentation's source starts elsewhere than the game's, so the two never walk in step.
constexpr State PRESENTATION_START{{0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu, 0x9B05688Cu}};

State& Look() {
    static State state = PRESENTATION_START;
    return state;
}

// k must be 1 to 31, as a shift by 32 is undefined; the callers pass 7 and 11.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Next(State& state) {
    uint32_t* s = state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
float UnitOf(uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(0xFFFFFF); }

int IntOf(uint32_t bits, int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow an int. The product's top half is 0 to span -
    // 1: with a = 2, b = 5 and bits = 0x80000000, span is 3, the shifted product is 1 and the
    // result is 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(bits) * span) >> 32));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(x);
        Rng().s[i] = static_cast<uint32_t>(v);
        Rng().s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
    // Next turns an all-zero state into itself and would return 0 forever, so one bit is forced
    // on.
    if ((Rng().s[0] | Rng().s[1] | Rng().s[2] | Rng().s[3]) == 0) Rng().s[0] = 1;
}

Random::Snapshot Random::Save() { return {Rng().s[0], Rng().s[1], Rng().s[2], Rng().s[3]}; }

void Random::Restore(const Snapshot& state) {
    for (int i = 0; i < 4; ++i) Rng().s[i] = state[static_cast<std::size_t>(i)];
    if ((Rng().s[0] | Rng().s[1] | Rng().s[2] | Rng().s[3]) == 0) Rng().s[0] = 1;
}

void Random::Reset() {
    Rng() = State{};
    Look() = PRESENTATION_START;
}

uint32_t Random::Bits() { return Next(Rng()); }

float Random::Value() { return UnitOf(Bits()); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

// Tested before Bits() is called, so an empty range draws nothing and leaves the sequence where it
// was.
int Random::Range(int a, int b) { return b <= a ? a : IntOf(Bits(), a, b); }

float PresentationRandom::Value() { return UnitOf(Next(Look())); }

float PresentationRandom::Range(float a, float b) { return a + (b - a) * Value(); }

int PresentationRandom::Range(int a, int b) { return b <= a ? a : IntOf(Next(Look()), a, b); }

} // namespace Pellix::Engine
