/*
 * Draws shapes in software into an RGBA byte canvas, stored row by row from the top with straight
 * alpha. Rectangles, circles, rounded rectangles and strokes become outlines for the polygon
 * filler, which works out how much of each pixel is covered and blends the colour by that amount.
 * The soft disc blends its pixels directly, and the gradient overwrites them. Nothing locks the
 * pixel buffer, so threads sharing a picture must keep to disjoint rows.
 */
#include "platform/render/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellix::Engine {
namespace {
constexpr int kSubRows = 4; // vertical samples per pixel row for polygon coverage

// Rounds half away from zero like std::lround, without the library call (a picture makes
// millions of these): for v >= 0, v + 0.5 is exact in double, so truncating it is the rounding.
uint8_t ToByte(float v) { return static_cast<uint8_t>(static_cast<int>(static_cast<double>(Mathf::Clamp01(v) * 255.0f) + 0.5)); }
// byte / 255.0f for every byte, the same floats the division gives, without dividing.
const float* UnitBytes() {
    // Built once, on the first call; the language makes that initialisation thread-safe, so
    // painting threads can share the table.
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = static_cast<float>(b) / 255.0f;
        return t;
    }();
    return table.data();
}
// The points' bounding box: min x, min y, max x, max y (at least one point).
std::array<float, 4> Bounds(const std::vector<Vec2>& points) {
    std::array<float, 4> b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points) {
        b[0] = std::min(b[0], p.x);
        b[1] = std::min(b[1], p.y);
        b[2] = std::max(b[2], p.x);
        b[3] = std::max(b[3], p.y);
    }
    return b;
}
} // namespace

// The buffer is sized from the clamped members, so width_ and height_ must stay declared before
// pixels_.
Picture::Picture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    const uint8_t fillBytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if ((fillBytes[0] | fillBytes[1] | fillBytes[2] | fillBytes[3]) == 0) return; // the vector starts cleared
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fillBytes[0];
        pixels_[i + 1] = fillBytes[1];
        pixels_[i + 2] = fillBytes[2];
        pixels_[i + 3] = fillBytes[3];
    }
}

Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

// Source-over with straight alpha. White at alpha 0.5 over opaque black gives outA = 1 and
// channels of 0.5, stored as 128; over a clear canvas the channels stay 255 and only alpha becomes
// 128.
void Picture::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    const float* unit = UnitBytes();
    const float da = unit[pixels_[i + 3]];
    // Never below a, which is above zero here, so the division in mix is defined.
    const float outA = a + da * (1.0f - a);
    auto mix = [&](float src, uint8_t dst) { return (src * a + unit[dst] * da * (1.0f - a)) / outA; };
    pixels_[i] = ToByte(mix(c.r, pixels_[i]));
    pixels_[i + 1] = ToByte(mix(c.g, pixels_[i + 1]));
    pixels_[i + 2] = ToByte(mix(c.b, pixels_[i + 2]));
    pixels_[i + 3] = ToByte(outA);
}

void Picture::VerticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 lets the last row reach `bottom` exactly: three rows get t = 0,
        // 0.5 and 1. A single row takes `top`.
        const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
        const Color c = Color::Lerp(top, bottom, t);
        for (int x = 0; x < width_; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
            pixels_[i] = ToByte(c.r);
            pixels_[i + 1] = ToByte(c.g);
            pixels_[i + 2] = ToByte(c.b);
            pixels_[i + 3] = ToByte(c.a);
        }
    }
}

void Picture::FillRect(float x, float y, float w, float h, Color color, PictureRows rows) {
    // Only a cheap early exit with a row of slack; FillPolygon does the exact clipping.
    if (y + h < static_cast<float>(rows.first) - 1 || y > static_cast<float>(rows.end) + 1) return; // wholly outside
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color, rows);
}

void Picture::FillCircle(float cx, float cy, float radius, Color color, PictureRows rows) {
    if (radius <= 0) return;
    if (cy + radius < static_cast<float>(rows.first) - 1 || cy - radius > static_cast<float>(rows.end) + 1) return;
    // Grows with the radius so the facets stay small: radius 40 gives 60 sides of about 4 pixels,
    // while radius 5 is raised to 16 sides.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 16, 256);
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    FillPolygon(points, color, rows);
}

void Picture::FillRoundedRect(float x, float y, float w, float h, float radius, Color color) {
    // At half the shorter side the arcs of neighbouring corners meet; a larger radius would make
    // the outline cross itself.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    if (radius <= 0.0f) {
        FillRect(x, y, w, h, color);
        return;
    }
    // One outline (corner arcs joined), so overlapping parts are not blended twice.
    std::vector<Vec2> points;
    const int steps = std::clamp(static_cast<int>(radius * 0.5f), 4, 32);
    const Vec2 centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius}, {x + radius, y + h - radius}, {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            // With y downwards, -90 degrees is straight up, so corner 0 sweeps from the top edge
            // to the right edge and the rest follow clockwise. The centres must stay in that
            // order, as the straight sides are just the joins from one arc's end to the next arc's
            // start.
            const float a = (-90.0f + 90.0f * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps))) * Mathf::Deg2Rad;
            points.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    FillPolygon(points, color);
}

void Picture::StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
    if (points.size() < 2 || width <= 0.0f) return;
    // Drawn on a scratch canvas at full strength and blended once, so joins don't darken. Only
    // the pixels within half the width of a point or a segment can change: the blend reads those.
    const float half = width * 0.5f;
    const auto [minX, minY, maxX, maxY] = Bounds(points);
    // The extra pixel on each side allows for rounding; the clamps keep the box on the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX - half)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX + half)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY - half)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY + half)) + 1);
    if (x1 < x0 || y1 < y0) return;
    // Same size as this canvas, so the points and the pixel index below apply unchanged.
    Picture mask(width_, height_);
    // Opaque, so overlapping pieces stay at full strength in the mask. Blending a 0.5 alpha twice
    // would give 0.75 at each join; the colour's own alpha is applied once, in the final loop.
    const Color solid{color.r, color.g, color.b, 1.0f};
    // Four points make three segments when open and four when closed, the last one wrapping round
    // to the first point.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        const Vec2 d = b - a;
        const float length = d.Length();
        // Coinciding points have no direction and would divide by zero; the disc drawn at each
        // point still leaves a dot.
        if (length > 1e-4f) {
            // The direction turned by a quarter and scaled to half the width: d = (10, 0) with
            // half = 2 gives n = (0, 2), so the quad reaches 2 pixels to either side.
            const Vec2 n{-d.y / length * half, d.x / length * half};
            mask.FillPolygon({a + n, b + n, b - n, a - n}, solid);
        }
    }
    for (size_t i = 0; i < points.size(); ++i) mask.FillCircle(points[i].x, points[i].y, half, solid);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float coverage = mask.pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3] / 255.0f;
            if (coverage > 0.0f) Blend(x, y, color, coverage);
        }
    }
}

std::vector<Vec2> Picture::RegularPolygon(float cx, float cy, float radius, int corners, float degrees) {
    std::vector<Vec2> points;
    corners = std::max(corners, 3);
    for (int i = 0; i < corners; ++i) {
        const float a = (degrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * Mathf::Deg2Rad;
        // Sine for x and minus cosine for y put angle 0 straight up and make growing angles turn
        // clockwise on a y-down canvas.
        points.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
    }
    return points;
}

std::vector<Vec2> Picture::Star(float cx, float cy, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> out;
    points = std::max(points, 2);
    // Corners alternate between the two radii, starting with an outer one: five points make ten
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Mathf::Deg2Rad;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

void Picture::SoftDisc(float cx, float cy, float radius, Color color, PictureRows rows) {
    if (radius <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius))), x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + radius)));
    const int y0 = std::max({0, rows.first, static_cast<int>(std::floor(cy - radius))});
    const int y1 = std::min({height_ - 1, rows.end - 1, static_cast<int>(std::ceil(cy + radius))});
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance from the pixel's centre as a share of the radius: 0 in the middle, 1 at the
            // rim, where the coverage has faded to nothing.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
            if (d < 1.0f) Blend(x, y, color, 1.0f - Mathf::SmoothStep(0.0f, 1.0f, d));
        }
    }
}

// For each row, sample lines are cut against the outline, the cuts sorted by x, and the spans with
// non-zero winding added up as coverage. A pixel is blended once per call, so an outline that
// overlaps itself does not darken there.
void Picture::FillPolygon(const std::vector<Vec2>& points, Color color, PictureRows rows) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    const auto [minX, minY, maxX, maxY] = Bounds(points);
    const int row0 = std::max({0, rows.first, static_cast<int>(std::floor(minY))});
    const int row1 = std::min({height_ - 1, rows.end - 1, static_cast<int>(std::ceil(maxY))});
    if (row1 < row0) return;
    // Spans lie within the outline's columns (a pixel of rounding aside): only those are cleared
    // and read.
    const int col0 = std::clamp(static_cast<int>(std::floor(minX)) - 1, 0, width_);
    const int col1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, 0, width_);
    // One element more than the width, because col1 can equal width_ and the clearing below
    // includes it.
    std::vector<float> coverage(static_cast<size_t>(width_) + 1);
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int row = row0; row <= row1; ++row) {
        std::fill(coverage.begin() + col0, coverage.begin() + col1 + 1, 0.0f);
        bool any = false;
        for (int k = 0; k < kSubRows; ++k) {
            // Samples sit at the middle of each quarter row: row 10 is sampled at 10.125, 10.375,
            // 10.625 and 10.875. A shape whose top edge is at 10.5 catches the last two, so its
            // pixels get half coverage.
            const float sy = static_cast<float>(row) + (static_cast<float>(k) + 0.5f) / kSubRows;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const Vec2 a = points[i], b = points[(i + 1) % points.size()];
                // A point exactly on the sample line counts as above it, so an outline passing
                // through a corner is cut once, not twice. Horizontal edges are skipped too, which
                // keeps the division below from being by zero.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                const float t = (sy - a.y) / (b.y - a.y);
                // Downward edges count +1 and upward ones -1, so the running sum is zero outside
                // the shape.
                crossings.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding == 0) continue;
                // Span [xa, xb): whole pixels get 1/kSubRows, the end pixels their fraction.
                const float xa = std::clamp(crossings[i].x, 0.0f, static_cast<float>(width_));
                const float xb = std::clamp(crossings[i + 1].x, 0.0f, static_cast<float>(width_));
                if (xb <= xa) continue;
                any = true;
                // A span from 2.25 to 5.5 adds 0.75 of w to pixel 2, all of w to pixels 3 and 4,
                // and 0.5 of w to pixel 5.
                const int pa = static_cast<int>(xa), pb = static_cast<int>(xb);
                const float w = 1.0f / kSubRows;
                if (pa == pb) {
                    coverage[static_cast<size_t>(pa)] += (xb - xa) * w;
                    continue;
                }
                coverage[static_cast<size_t>(pa)] += (static_cast<float>(pa + 1) - xa) * w;
                for (int p = pa + 1; p < pb; ++p) coverage[static_cast<size_t>(p)] += w;
                // A span clamped to the right border has pb = width_, where there is no pixel to
                // cover.
                if (pb < width_) coverage[static_cast<size_t>(pb)] += (xb - static_cast<float>(pb)) * w;
            }
        }
        if (!any) continue;
        for (int x = col0; x <= std::min(col1, width_ - 1); ++x) {
            // Capped because several spans can add to one pixel, and their sum may pass 1.
            if (coverage[static_cast<size_t>(x)] > 0.0f) Blend(x, row, color, std::min(coverage[static_cast<size_t>(x)], 1.0f));
        }
    }
}

} // namespace Pellix::Engine
