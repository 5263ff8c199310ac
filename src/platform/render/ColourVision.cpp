/*
 * Simulates a colour vision deficiency on sRGB pixels and measures how far apart two colours look.
 * The calculations decode bytes to linear light through one shared table, because matrices and
 * luminance weights hold only there. Simulation then encodes its result back to bytes, while the
 * measures return floats. Apart from that constant table nothing is kept between calls, so they
 * may come in any order.
 */
#include "platform/render/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellix::Engine::Vision {

namespace {

// Machado et al. (2009), table of full-severity matrices, linear RGB in and out.
using Matrix = std::array<std::array<float, 3>, 3>;
// Each row gives one output channel and sums to about 1 (here 0.152 + 1.053 - 0.205), so white and
// greys pass through unchanged.
constexpr Matrix PROTANOPIA{{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix DEUTERANOPIA{{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix TRITANOPIA{{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToEncoded(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

// The 256 byte values decoded to linear light once.
const std::array<float, 256>& LinearTable() {
    // Built on the first call; the language guarantees one initialisation even when threads race
    // to it.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = ToLinear(static_cast<float>(i) / 255.0f);
        return t;
    }();
    return table;
}

// Clamping comes first because the matrices leave 0 to 1: pure red under tritanopia gives red
// 1.256 and green -0.078, which would not fit a byte.
uint8_t Encode(float linear) {
    const float c = ToEncoded(std::clamp(linear, 0.0f, 1.0f));
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

// Null stands for no change, and both simulation functions test for it.
const Matrix* MatrixOf(Deficiency d) {
    switch (d) {
    case Deficiency::Protanopia: return &PROTANOPIA;
    case Deficiency::Deuteranopia: return &DEUTERANOPIA;
    case Deficiency::Tritanopia: return &TRITANOPIA;
    case Deficiency::None: break;
    }
    return nullptr;
}

struct Lab {
    float l, a, b;
};

Lab ToLab(Rgb8 c) {
    const auto& lin = LinearTable();
    const float r = lin[c.r], g = lin[c.g], b = lin[c.b];
    // sRGB (D65) to XYZ, scaled by the white point.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight piece near zero avoids the cube root's infinite slope; black gives 16/116, so
    // its lightness comes out as 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

} // namespace

std::string_view ToString(Deficiency d) {
    switch (d) {
    case Deficiency::None: return "none";
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
    }
    return "none";
}

Rgb8 Simulate(Deficiency d, Rgb8 c) {
    const Matrix* m = MatrixOf(d);
    if (!m) return c;
    const auto& lin = LinearTable();
    const float in[3] = {lin[c.r], lin[c.g], lin[c.b]};
    float out[3];
    for (size_t row = 0; row < 3; ++row) out[row] = (*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2];
    return {Encode(out[0]), Encode(out[1]), Encode(out[2])};
}

void SimulateFrame(Deficiency d, std::vector<uint8_t>& rgba) {
    if (!MatrixOf(d)) return;
    // Stops before an incomplete last pixel: of 10 bytes, the pixels at 0 and 4 change and the
    // last two bytes stay.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const Rgb8 seen = Simulate(d, {rgba[i], rgba[i + 1], rgba[i + 2]});
        rgba[i] = seen.r;
        rgba[i + 1] = seen.g;
        rgba[i + 2] = seen.b;
    }
}

float DeltaE(Rgb8 a, Rgb8 b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

float Luminance(Rgb8 c) {
    const auto& lin = LinearTable();
    return 0.2126f * lin[c.r] + 0.7152f * lin[c.g] + 0.0722f * lin[c.b];
}

float ContrastRatio(Rgb8 a, Rgb8 b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Larger over smaller makes the order of the arguments irrelevant; white and black give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace Pellix::Engine::Vision
