// The portrait picture inside a window of any shape: the largest rectangle of the design aspect
// that fits, centred, with bars on the sides or at the top and bottom. Pure functions, no window.
#pragma once

#include "platform/math/Math.h"

namespace Pellix::Engine {

struct ViewportRect {
    int x = 0;      // pixels from the window's left edge
    int y = 0;      // pixels from the window's bottom edge (GL convention)
    int width = 1;  // pixels
    int height = 1; // pixels
    constexpr bool operator==(const ViewportRect&) const = default;
};

// The centred viewport of aspect width/height = `aspect` inside a drawable of the given size.
ViewportRect Letterbox(int drawableWidth, int drawableHeight, float aspect);

// A window point (pixels, origin top-left, as SDL reports the mouse) -> engine screen pixels
// (origin bottom-left of the viewport, size = the viewport's). Points on the bars are clamped to
// the viewport's edge so a drag that leaves the picture still ends on it. `scale` converts window
// coordinates to drawable pixels (high-DPI windows; = 1 otherwise).
Vec2 WindowToScreen(const ViewportRect& viewport, int drawableHeight, Vec2 windowPoint, float scale = 1.0f);

// True when a window point lies inside the viewport (not on a bar).
bool InsideViewport(const ViewportRect& viewport, int drawableHeight, Vec2 windowPoint, float scale = 1.0f);

} // namespace Pellix::Engine
