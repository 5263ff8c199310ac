// How a picture looks to a viewer with a colour vision deficiency, and how far apart two colours
// look: for checking that what must be told apart on the screen still is. The simulation is the
// physiologically based model of Machado, Oliveira and Fernandes (2009), at full severity
// (protanopia, deuteranopia, tritanopia), applied in linear RGB to sRGB pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Pellix::Engine::Vision {

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };

// "none", "protanopia", "deuteranopia", "tritanopia".
std::string_view ToString(Deficiency d);

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

// The colour as seen with the deficiency (None: unchanged).
Rgb8 Simulate(Deficiency d, Rgb8 colour);
// Every pixel of RGBA rows, in place (alpha kept).
void SimulateFrame(Deficiency d, std::vector<uint8_t>& rgba);

// The colours' distance in CIELAB (CIE76 delta E, D65 white): about 2 is barely seen, above 20 is
// plainly another colour.
float DeltaE(Rgb8 a, Rgb8 b);
// The relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1 .. 21).
float Luminance(Rgb8 colour);
float ContrastRatio(Rgb8 a, Rgb8 b);

} // namespace Pellix::Engine::Vision
