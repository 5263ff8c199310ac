/*
 * Fits a picture of fixed aspect into a drawable and maps window points onto it; the point
 * functions need the drawable height because window y runs down while the viewport's runs up.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {

ViewportRect Letterbox(int drawableWidth, int drawableHeight, float aspect) {
    const int dw = std::max(drawableWidth, 1);
    const int dh = std::max(drawableHeight, 1);
    // Written as a negation so that NaN, like zero or a negative aspect, fills the whole drawable.
    if (!(aspect > 0.0f)) return {0, 0, dw, dh};
    ViewportRect v;
    if (static_cast<float>(dw) / static_cast<float>(dh) > aspect) {
        // Wider than the picture: bars left and right.
        v.height = dh;
        // For 1920x1080 and aspect 0.5625, 607.5 rounds to 608 and x becomes 656; the clamp keeps
        // at least one pixel.
        v.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(dh) * aspect)), 1, dw);
    } else {
        v.width = dw;
        v.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(dw) / aspect)), 1, dh);
    }
    v.x = (dw - v.width) / 2;
    v.y = (dh - v.height) / 2;
    return v;
}

Vec2 WindowToScreen(const ViewportRect& viewport, int drawableHeight, Vec2 windowPoint, float scale) {
    const float px = windowPoint.x * scale;
    const float pyFromBottom = static_cast<float>(drawableHeight) - windowPoint.y * scale;
    const float x = std::clamp(px - static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.width));
    const float y = std::clamp(pyFromBottom - static_cast<float>(viewport.y), 0.0f, static_cast<float>(viewport.height));
    return {x, y};
}

bool InsideViewport(const ViewportRect& viewport, int drawableHeight, Vec2 windowPoint, float scale) {
    const float px = windowPoint.x * scale - static_cast<float>(viewport.x);
    const float py = static_cast<float>(drawableHeight) - windowPoint.y * scale - static_cast<float>(viewport.y);
    // Both edges count as inside, matching the closed range that WindowToScreen clamps to.
    return px >= 0 && py >= 0 && px <= static_cast<float>(viewport.width) && py <= static_cast<float>(viewport.height);
}

} // namespace Pellix::Engine
