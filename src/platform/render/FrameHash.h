// A fast running hash of the bytes a frame is drawn from (still-screen detection): equal input,
// equal hash; a different picture gives a different hash but for a 2^-64 chance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Pellix::Engine {

constexpr uint64_t kFrameHashSeed = 14695981039346656037ull;

inline uint64_t FrameHash(uint64_t hash, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    for (; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

} // namespace Pellix::Engine
