#include "run/BackgroundArt.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>

namespace Pellix::Game::BackgroundArt {

using Engine::Color;
using Engine::Mathf;
using Engine::Picture;
using Engine::PictureRows;
using Engine::Vec2;

namespace {

// A small deterministic source of its own, so that drawing pictures never moves the game's
// seeded random sequence.
class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 1u) {}
    float Value() { // [0, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    uint32_t state;
};

struct Palette {
    Color ground;   // the bare ground between everything else
    Color light;    // clearings, sand, flagstones: the lighter patches
    Color water;    // the stream, the river, the moat
    Color shore;    // the bank along the water
    Color layers[3]; // dark, middle and light tones of the location's main shapes
    Color accent;   // flowers, banners, torches
    Color haze;     // what the far ground fades into (and the distance haze of the run)
    float hazeAmount; // how far every colour is faded towards the haze: the ground lies far below
};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

// The picture being drawn with the vertical offset of the copy being drawn: every shape is drawn
// once per copy (one tile up, this tile, one tile down), so shapes that cross an edge wrap.
struct Canvas {
    Picture& p;
    float W, H;
    float dy = 0;
    Color haze{1, 1, 1, 1};
    float hazeAmount = 0;
    PictureRows rows{};     // the rows this painter owns

    // Every colour is seen through the air between the bridge and the ground.
    Color Far(Color c) const { return WithAlpha(Mix(c, haze, hazeAmount), c.a); }
    void Poly(std::vector<Vec2> pts, Color c) const {
        for (Vec2& v : pts) v.y += dy;
        p.FillPolygon(pts, Far(c), rows);
    }
    void Circle(float x, float y, float r, Color c) const { p.FillCircle(x, y + dy, r, Far(c), rows); }
    void Rect(float x, float y, float w, float h, Color c) const { p.FillRect(x, y + dy, w, h, Far(c), rows); }
    void Soft(float x, float y, float r, Color c) const { p.SoftDisc(x, y + dy, r, Far(c), rows); }
    // A low-poly blob: an n-gon with its corners pushed in and out a little.
    void Blob(float x, float y, float r, int corners, Color c, Rng& rng, float squash = 1.0f) const {
        std::vector<Vec2> pts;
        const float turn = rng.Range(0, 6.2832f);
        for (int i = 0; i < corners; ++i) {
            const float a = turn + 6.2832f * static_cast<float>(i) / static_cast<float>(corners);
            const float k = rng.Range(0.82f, 1.08f);
            pts.push_back({x + std::cos(a) * r * k, y + std::sin(a) * r * k * squash});
        }
        Poly(pts, c);
    }
};

// A band that winds down the tile and wraps: its centre line is a sum of waves whose periods
// divide the tile height, so row H continues row 0.
struct Meander {
    float centre, amp1, amp2, phase1, phase2;
    float X(float y, float H) const {
        const float u = y / H * 6.2832f;
        return centre + amp1 * std::sin(u + phase1) + amp2 * std::sin(2.0f * u + phase2);
    }
};

Meander RandomMeander(Rng& rng, float W, float centre) {
    return {centre, rng.Range(0.10f, 0.16f) * W, rng.Range(0.04f, 0.07f) * W, rng.Range(0, 6.28f), rng.Range(0, 6.28f)};
}

// The band of half-width `half` (which may swell along y) around the meander, as one polygon
// from a little above the tile to a little below it; `shift` moves it sideways.
void MeanderBand(const Canvas& c, const Meander& m, float half, float swell, Color col, float shift = 0) {
    if (c.dy != 0) return;
    std::vector<Vec2> pts;
    constexpr int kSteps = 48;
    const float y0 = -0.05f * c.H, y1 = 1.05f * c.H;
    auto halfAt = [&](float y) { return half * (1.0f + swell * std::sin(y / c.H * 6.2832f * 3.0f)); };
    for (int i = 0; i <= kSteps; ++i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back({m.X(y, c.H) - halfAt(y) + shift, y});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back({m.X(y, c.H) + halfAt(y) + shift, y});
    }
    // The band is periodic: drawn once, with the middle copy, it covers the whole tile.
    c.Poly(pts, col);
}

bool NearMeander(const Meander& m, float x, float y, float H, float distance) {
    return std::fabs(x - m.X(y, H)) < distance;
}

// A tree crown seen from above, lit from the upper left: its shadow to the lower right, the
// crown, a lit facet.
void Crown(const Canvas& c, float x, float y, float r, Color dark, Color mid, Color lit, Rng& rng) {
    Rng shape = rng;
    c.Blob(x + r * 0.3f, y + r * 0.35f, r * 1.02f, 7, WithAlpha(Color{0.05f, 0.10f, 0.05f, 1}, 0.35f), shape);
    shape = rng;
    c.Blob(x, y, r, 7, mid, shape);
    c.Blob(x - r * 0.28f, y - r * 0.3f, r * 0.55f, 6, lit, rng);
    c.Poly({{x + r * 0.1f, y + r * 0.1f}, {x + r * 0.85f, y + r * 0.2f}, {x + r * 0.3f, y + r * 0.85f}}, WithAlpha(dark, 0.6f));
}

// A pine from above: a star of needles, darker than the oaks, with a lit tip.
void PineTop(const Canvas& c, float x, float y, float r, Color dark, Color lit) {
    c.Poly(Picture::Star(x + r * 0.3f, y + r * 0.35f, r, r * 0.62f, 8, 10), WithAlpha(Color{0.03f, 0.08f, 0.04f, 1}, 0.35f));
    c.Poly(Picture::Star(x, y, r, r * 0.6f, 8), dark);
    c.Poly(Picture::Star(x - r * 0.1f, y - r * 0.1f, r * 0.5f, r * 0.3f, 8, 22), lit);
}

// A boulder from above: a low-poly blob, a lit facet up left, a shadow down right.
void Rock(const Canvas& c, float x, float y, float r, Color dark, Color mid, Color lit, Rng& rng) {
    Rng shape = rng;
    c.Blob(x + r * 0.35f, y + r * 0.4f, r, 6, WithAlpha(Color{0.1f, 0.08f, 0.06f, 1}, 0.35f), shape);
    shape = rng;
    c.Blob(x, y, r, 6, mid, shape);
    c.Poly({{x - r * 0.8f, y - r * 0.1f}, {x - r * 0.2f, y - r * 0.8f}, {x + r * 0.35f, y - r * 0.45f}, {x - r * 0.1f, y + r * 0.05f}}, lit);
    c.Poly({{x + r * 0.15f, y + r * 0.2f}, {x + r * 0.85f, y + r * 0.05f}, {x + r * 0.4f, y + r * 0.8f}}, WithAlpha(dark, 0.7f));
}

// A layer of shapes drawn for each copy of the tile, in order (later layers cover earlier ones).
using LayerPainter = std::function<void(const Canvas&)>;

// Places `count` things in the tile where `free` allows, each with its position and size.
struct Spot {
    float x, y, r;
};
std::vector<Spot> Scatter(Rng& rng, float W, float H, int count, float rMin, float rMax, const std::function<bool(float, float, float)>& free) {
    std::vector<Spot> spots;
    for (int tries = 0; tries < count * 6 && static_cast<int>(spots.size()) < count; ++tries) {
        const Spot s{rng.Range(-0.04f, 1.04f) * W, rng.Range(0, 1) * H, rng.Range(rMin, rMax)};
        if (free(s.x, s.y, s.r)) spots.push_back(s);
    }
    // Drawn from the top down, so lower crowns overlap higher ones as seen from a tilted camera.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.y < b.y; });
    return spots;
}

// Forest: pine and oak canopy with clearings and a stream.
void ForestArt(std::vector<LayerPainter>& layers, const Palette& pal, float W, float H, Rng& rng) {
    const Meander stream = RandomMeander(rng, W, rng.Range(0.3f, 0.7f) * W);
    std::vector<Spot> clearings;
    for (int k = 0; k < 3; ++k) {
        const float y = (static_cast<float>(k) + rng.Range(0.2f, 0.8f)) * H / 3.0f;
        float x = rng.Range(0.1f, 0.9f) * W;
        if (NearMeander(stream, x, y, H, 0.18f * W)) x = stream.X(y, H) + (x < stream.X(y, H) ? -0.22f : 0.22f) * W;
        clearings.push_back({x, y, rng.Range(0.09f, 0.13f) * W});
    }
    auto open = [=](float x, float y, float r) {
        if (NearMeander(stream, x, y, H, 0.05f * W + r)) return false;
        for (const Spot& s : clearings) {
            const float dx = x - s.x, dy = (y - s.y) * 0.8f;
            if (dx * dx + dy * dy < (s.r + r * 0.3f) * (s.r + r * 0.3f)) return false;
        }
        return true;
    };
    const std::vector<Spot> trees = Scatter(rng, W, H, 150, 0.035f * W, 0.065f * W, open);
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back([=](const Canvas& c) {
        Rng r(seed);
        // Clearings of lighter grass with a few flowers.
        for (const Spot& s : clearings) {
            c.Blob(s.x, s.y, s.r * 1.15f, 9, Mix(pal.ground, pal.light, 0.5f), r, 0.8f);
            c.Blob(s.x, s.y, s.r, 9, pal.light, r, 0.8f);
            for (int k = 0; k < 6; ++k) {
                c.Circle(s.x + r.Range(-0.7f, 0.7f) * s.r, s.y + r.Range(-0.5f, 0.5f) * s.r, 1.6f, pal.accent);
            }
        }
    });
    layers.push_back([=](const Canvas& c) {
        // The stream: its banks, the water, a glint.
        MeanderBand(c, stream, 0.045f * W, 0.25f, pal.shore);
        MeanderBand(c, stream, 0.028f * W, 0.3f, pal.water);
        MeanderBand(c, stream, 0.006f * W, 0.5f, Mix(pal.water, Color::White(), 0.45f), -0.008f * W);
    });
    layers.push_back([=](const Canvas& c) {
        Rng r(seed + 3);
        for (const Spot& t : trees) {
            if (r.Value() < 0.45f) {
                PineTop(c, t.x, t.y, t.r * 0.9f, pal.layers[0], Mix(pal.layers[0], pal.layers[2], 0.6f));
            } else {
                const Color mid = Mix(pal.layers[1], pal.layers[2], r.Range(0, 0.5f));
                Crown(c, t.x, t.y, t.r, pal.layers[0], mid, Mix(mid, pal.light, 0.45f), r);
            }
        }
    });
}

// Stones: a stony riverbed between cliff edges, boulders, a ring of standing stones.
void StonesArt(std::vector<LayerPainter>& layers, const Palette& pal, float W, float H, Rng& rng) {
    const Meander river = RandomMeander(rng, W, 0.5f * W);
    // The cliff tops along both sides, their edge a jagged line that wraps.
    auto edge = [](float y, float H, float base, float p1, float p2) {
        const float u = y / H * 6.2832f;
        return base + 0.03f * std::sin(u * 2 + p1) + 0.015f * std::sin(u * 7 + p2) + 0.008f * std::sin(u * 13 + p1 * 2);
    };
    const float lp1 = rng.Range(0, 6.28f), lp2 = rng.Range(0, 6.28f), rp1 = rng.Range(0, 6.28f), rp2 = rng.Range(0, 6.28f);
    const float ringY = rng.Range(0.2f, 0.8f) * H;
    const float ringX = river.X(ringY, H) + (river.X(ringY, H) < 0.5f * W ? 0.2f : -0.2f) * W;
    auto open = [=](float x, float y, float r) {
        if (x < edge(y, H, 0.14f, lp1, lp2) * W + r || x > W - edge(y, H, 0.14f, rp1, rp2) * W - r) return false;
        const float dx = x - ringX, dy = y - ringY;
        return dx * dx + dy * dy > (0.12f * W + r) * (0.12f * W + r);
    };
    const std::vector<Spot> boulders = Scatter(rng, W, H, 34, 0.012f * W, 0.04f * W, open);
    const std::vector<Spot> pebbles = Scatter(rng, W, H, 90, 0.004f * W, 0.009f * W, open);
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back([=](const Canvas& c) {
        // The gravel bed and the river across it.
        MeanderBand(c, river, 0.17f * W, 0.2f, pal.light);
        MeanderBand(c, river, 0.075f * W, 0.3f, pal.shore);
        MeanderBand(c, river, 0.05f * W, 0.35f, pal.water);
        MeanderBand(c, river, 0.008f * W, 0.6f, Mix(pal.water, Color::White(), 0.5f), 0.012f * W);
    });
    layers.push_back([=](const Canvas& c) {
        Rng r(seed);
        for (const Spot& s : pebbles) c.Blob(s.x, s.y, s.r, 5, Mix(pal.layers[1], pal.layers[2], r.Value()), r);
        for (const Spot& s : boulders) Rock(c, s.x, s.y, s.r, pal.layers[0], pal.layers[1], pal.layers[2], r);
        // A ring of standing stones, each casting its shadow.
        for (int k = 0; k < 7; ++k) {
            const float a = 6.2832f * static_cast<float>(k) / 7.0f + 0.3f;
            const float x = ringX + std::cos(a) * 0.085f * W, y = ringY + std::sin(a) * 0.07f * W;
            const float w = 0.012f * W, h = 0.02f * W;
            c.Poly({{x - w + 3, y - h + 4}, {x + w + 9, y - h + 10}, {x + w + 9, y + h + 10}, {x - w + 3, y + h + 4}},
                   WithAlpha(Color{0.1f, 0.08f, 0.06f, 1}, 0.35f));
            c.Rect(x - w, y - h, 2 * w, 2 * h, pal.layers[1]);
            c.Rect(x - w, y - h, w, 2 * h, pal.layers[2]);
        }
        c.Circle(ringX, ringY, 0.018f * W, pal.layers[1]);
    });
    layers.push_back([=](const Canvas& c) {
        // Cliff tops on both sides, a shadowed face along each edge (periodic: the middle copy
        // draws them whole).
        for (int side = 0; side < 2 && c.dy == 0; ++side) {
            std::vector<Vec2> top, face;
            const float p1 = side ? rp1 : lp1, p2 = side ? rp2 : lp2;
            for (int i = 0; i <= 64; ++i) {
                const float y = -0.05f * H + 1.1f * H * static_cast<float>(i) / 64.0f;
                const float e = edge(y, H, 0.14f, p1, p2) * W;
                top.push_back({side ? W - e : e, y});
                face.push_back({side ? W - e - 0.025f * W : e + 0.025f * W, y});
            }
            std::vector<Vec2> facePoly = top, topPoly = top;
            for (auto it = face.rbegin(); it != face.rend(); ++it) facePoly.push_back(*it);
            topPoly.push_back({side ? W + 2 : -2, 1.05f * H});
            topPoly.push_back({side ? W + 2 : -2, -0.05f * H});
            c.Poly(facePoly, side ? pal.layers[0] : Mix(pal.layers[0], pal.layers[1], 0.4f));
            c.Poly(topPoly, Mix(pal.ground, pal.layers[0], 0.35f));
        }
        Rng r(seed + 5);
        // Scrub and loose rocks on the cliff tops.
        for (int k = 0; k < 14; ++k) {
            const int side = k % 2;
            const float y = r.Range(0, 1) * H, x = r.Range(0.01f, 0.09f) * W;
            c.Blob(side ? W - x : x, y, r.Range(0.01f, 0.02f) * W, 6, Mix(pal.layers[0], pal.ground, 0.3f), r);
        }
    });
}

// Castle: roofs, towers and walls from above around courtyards, and a moat.
void CastleArt(std::vector<LayerPainter>& layers, const Palette& pal, float W, float H, Rng& rng) {
    const Meander moat{0.5f * W, 0.05f * W, 0.02f * W, rng.Range(0, 6.28f), rng.Range(0, 6.28f)};
    const Color roofs[3] = {pal.layers[1], Mix(pal.layers[1], pal.layers[0], 0.4f), Color{0.45f, 0.44f, 0.52f, 1}};
    const Color banners[2] = {Color{0.22f, 0.36f, 0.78f, 1}, Color{0.95f, 0.74f, 0.22f, 1}};
    struct Block {
        float x, y, w, h;
        int kind; // 0 a courtyard walled round, 1 a roofed house, 2 a round tower
    };
    std::vector<Block> blocks;
    // Two rows of blocks, left and right of the moat, stepping down the tile in whole cells so
    // the tile's last cell meets its first.
    constexpr int kCells = 6;
    const float cell = H / kCells;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < kCells; ++k) {
            const float y = cell * static_cast<float>(k);
            const float mx = moat.X(y + cell * 0.5f, H);
            const float x0 = side ? mx + 0.09f * W : 0.0f, x1 = side ? W : mx - 0.09f * W;
            const int kind = rng.Value() < 0.4f ? 0 : 1;
            blocks.push_back({x0 + 0.02f * W, y + 0.06f * cell, x1 - x0 - 0.04f * W, cell * 0.88f, kind});
            blocks.push_back({side ? x0 + 0.01f * W : x1 - 0.01f * W, y + rng.Range(0.1f, 0.9f) * cell, 0.05f * W, 0, 2});
        }
    }
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back([=](const Canvas& c) {
        MeanderBand(c, moat, 0.085f * W, 0.0f, pal.shore);
        MeanderBand(c, moat, 0.06f * W, 0.0f, pal.water);
        MeanderBand(c, moat, 0.006f * W, 0.0f, Mix(pal.water, pal.accent, 0.5f), -0.02f * W);
    });
    layers.push_back([=](const Canvas& c) {
        Rng r(seed);
        const Color shadow = WithAlpha(Color{0.08f, 0.04f, 0.12f, 1}, 0.4f);
        for (const Block& b : blocks) {
            if (b.kind == 2) continue;
            c.Rect(b.x + 6, b.y + 8, b.w, b.h, shadow);
            if (b.kind == 0) {
                // A courtyard: a wall walk round flagstones, a well or a tree in the middle.
                c.Rect(b.x, b.y, b.w, b.h, pal.layers[2]);
                const float t = 0.05f * W;
                c.Rect(b.x + t, b.y + t, b.w - 2 * t, b.h - 2 * t, pal.light);
                for (float gx = b.x + t + 14; gx < b.x + b.w - t; gx += 14) c.Rect(gx, b.y + t, 1, b.h - 2 * t, WithAlpha(pal.ground, 0.35f));
                for (float gy = b.y + t + 14; gy < b.y + b.h - t; gy += 14) c.Rect(b.x + t, gy, b.w - 2 * t, 1, WithAlpha(pal.ground, 0.35f));
                for (float x = b.x; x + 5 <= b.x + b.w; x += 10) c.Rect(x, b.y - 3, 5, 4, pal.layers[2]);
                c.Circle(b.x + b.w * 0.5f, b.y + b.h * 0.5f, 0.03f * W, pal.layers[0]);
                c.Circle(b.x + b.w * 0.5f, b.y + b.h * 0.5f, 0.018f * W, pal.water);
            } else {
                // Gable roofs: a lit slope and a shaded one either side of the ridge, tiles in rows.
                const Color roof = roofs[static_cast<int>(r.Value() * 3) % 3];
                const float split = b.w > 0.25f * W ? b.w * r.Range(0.4f, 0.6f) : b.w;
                for (int part = 0; part < (split < b.w ? 2 : 1); ++part) {
                    const float x = part ? b.x + split + 3 : b.x, w = part ? b.w - split - 3 : split;
                    c.Rect(x, b.y, w, b.h * 0.5f, Mix(roof, pal.accent, 0.18f));
                    c.Rect(x, b.y + b.h * 0.5f, w, b.h * 0.5f, Mix(roof, pal.layers[0], 0.35f));
                    for (float gy = b.y + 9; gy < b.y + b.h; gy += 9) c.Rect(x, gy, w, 1.2f, WithAlpha(pal.layers[0], 0.25f));
                    c.Rect(x, b.y + b.h * 0.5f - 1.5f, w, 3, Mix(roof, Color::White(), 0.2f));
                }
            }
        }
    });
    layers.push_back([=](const Canvas& c) {
        Rng r(seed + 1);
        for (const Block& b : blocks) {
            if (b.kind != 2) continue;
            // A round tower: a cone roof of lit and shaded facets, a banner on its tip.
            const float rad = b.w * 0.5f;
            c.Circle(b.x + 5, b.y + 7, rad * 1.1f, WithAlpha(Color{0.08f, 0.04f, 0.12f, 1}, 0.4f));
            c.Circle(b.x, b.y, rad * 1.12f, pal.layers[2]);
            constexpr int kFacets = 8;
            for (int k = 0; k < kFacets; ++k) {
                const float a0 = 6.2832f * static_cast<float>(k) / kFacets, a1 = 6.2832f * static_cast<float>(k + 1) / kFacets;
                const float lit = 0.5f + 0.5f * std::cos((a0 + a1) * 0.5f + 2.36f);
                c.Poly({{b.x, b.y}, {b.x + std::cos(a0) * rad, b.y + std::sin(a0) * rad}, {b.x + std::cos(a1) * rad, b.y + std::sin(a1) * rad}},
                       Mix(Mix(pal.layers[1], pal.layers[0], 0.5f), Mix(pal.layers[1], pal.accent, 0.3f), lit));
            }
            c.Poly({{b.x, b.y}, {b.x + rad * 0.9f, b.y - rad * 0.2f}, {b.x + rad * 0.7f, b.y + rad * 0.2f}},
                   banners[static_cast<int>(r.Value() * 2) % 2]);
            // A torch glow by its foot.
            c.Soft(b.x - rad, b.y + rad, rad * 0.9f, WithAlpha(pal.accent, 0.45f));
        }
    });
}

// Tutorial: a calm meadow with paths, a few bushes and one accent colour in flowers.
void TutorialArt(std::vector<LayerPainter>& layers, const Palette& pal, float W, float H, Rng& rng) {
    const Meander path = RandomMeander(rng, W, rng.Range(0.3f, 0.4f) * W);
    const Meander path2 = RandomMeander(rng, W, rng.Range(0.65f, 0.75f) * W);
    auto open = [=](float x, float y, float r) {
        return !NearMeander(path, x, y, H, 0.03f * W + r) && !NearMeander(path2, x, y, H, 0.02f * W + r);
    };
    const std::vector<Spot> bushes = Scatter(rng, W, H, 22, 0.02f * W, 0.04f * W, open);
    const std::vector<Spot> tufts = Scatter(rng, W, H, 120, 0.006f * W, 0.012f * W, open);
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back([=](const Canvas& c) {
        Rng r(seed);
        for (const Spot& t : tufts) c.Blob(t.x, t.y, t.r, 5, r.Value() < 0.5f ? pal.layers[1] : pal.layers[2], r);
        MeanderBand(c, path, 0.028f * W, 0.2f, pal.shore);
        MeanderBand(c, path, 0.02f * W, 0.2f, pal.light);
        MeanderBand(c, path2, 0.018f * W, 0.2f, pal.shore);
        MeanderBand(c, path2, 0.012f * W, 0.2f, pal.light);
    });
    layers.push_back([=](const Canvas& c) {
        Rng r(seed + 1);
        for (const Spot& b : bushes) {
            Crown(c, b.x, b.y, b.r, pal.layers[0], pal.layers[1], pal.layers[2], r);
            if (r.Value() < 0.5f) {
                for (int k = 0; k < 4; ++k) c.Circle(b.x + r.Range(-1, 1) * b.r * 1.6f, b.y + r.Range(-1, 1) * b.r * 1.6f, 1.8f, pal.accent);
            }
        }
    });
}

using ArtPainter = void (*)(std::vector<LayerPainter>&, const Palette&, float, float, Rng&);

struct Art {
    Palette palette;
    ArtPainter painter;
    uint32_t seed;
};

const std::map<std::string, Art>& Arts() {
    static const std::map<std::string, Art> arts = {
        // Moss and leaf greens in warm morning light.
        {"Backgrounds/Forest",
         {{{0.30f, 0.45f, 0.24f, 1}, {0.58f, 0.68f, 0.36f, 1}, {0.30f, 0.55f, 0.62f, 1}, {0.52f, 0.48f, 0.32f, 1},
           {{0.13f, 0.29f, 0.17f, 1}, {0.24f, 0.46f, 0.22f, 1}, {0.45f, 0.62f, 0.28f, 1}},
           {0.98f, 0.90f, 0.55f, 1}, {0.78f, 0.86f, 0.80f, 1}, 0.22f},
          ForestArt, 11u}},
        // Slate greys, ochre and sand at a cool noon.
        {"Backgrounds/Stones",
         {{{0.66f, 0.57f, 0.42f, 1}, {0.80f, 0.74f, 0.60f, 1}, {0.42f, 0.58f, 0.68f, 1}, {0.62f, 0.62f, 0.60f, 1},
           {{0.34f, 0.35f, 0.40f, 1}, {0.56f, 0.57f, 0.60f, 1}, {0.78f, 0.78f, 0.76f, 1}},
           {0.85f, 0.62f, 0.30f, 1}, {0.82f, 0.86f, 0.92f, 1}, 0.22f},
          StonesArt, 23u}},
        // Granite, brick red, banner blue and gold at dusk.
        {"Backgrounds/Castle",
         {{{0.30f, 0.27f, 0.33f, 1}, {0.55f, 0.50f, 0.52f, 1}, {0.20f, 0.24f, 0.42f, 1}, {0.38f, 0.36f, 0.40f, 1},
           {{0.17f, 0.12f, 0.20f, 1}, {0.62f, 0.28f, 0.22f, 1}, {0.50f, 0.47f, 0.52f, 1}},
           {1.0f, 0.68f, 0.35f, 1}, {0.46f, 0.34f, 0.52f, 1}, 0.22f},
          CastleArt, 37u}},
        // A sunny meadow in fresh spring greens, warm sandy paths, buttercups for the one accent.
        {"Backgrounds/Tutorial",
         {{{0.48f, 0.66f, 0.34f, 1}, {0.90f, 0.83f, 0.64f, 1}, {0.42f, 0.66f, 0.74f, 1}, {0.70f, 0.62f, 0.44f, 1},
           {{0.24f, 0.44f, 0.22f, 1}, {0.38f, 0.58f, 0.28f, 1}, {0.60f, 0.76f, 0.38f, 1}},
           {1.0f, 0.84f, 0.30f, 1}, {0.94f, 0.93f, 0.84f, 1}, 0.15f},
          TutorialArt, 41u}},
    };
    return arts;
}

const Art& Plain() {
    static const Art plain{{{0.45f, 0.55f, 0.45f, 1}, {}, {}, {}, {}, {}, {0.8f, 0.85f, 0.8f, 1}, 0}, nullptr, 1u};
    return plain;
}

const Art& Find(const std::string& name, bool log) {
    auto it = Arts().find(name);
    if (it != Arts().end()) return it->second;
    if (log) Engine::Log::Warning("Background", "no background picture '" + name + "': a plain ground instead");
    return Plain();
}

} // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"Backgrounds/Forest", "Backgrounds/Stones", "Backgrounds/Castle",
                                                   "Backgrounds/Tutorial"};
    return names;
}

Engine::Color HazeColor(const std::string& name) { return Find(name, false).palette.haze; }

namespace {

// Paints `rows` of the picture: every call of the whole painting, each limited to those rows.
void Paint(const Art& art, Picture& picture, PictureRows rows) {
    const Palette& pal = art.palette;
    const float W = static_cast<float>(picture.Width()), H = static_cast<float>(picture.Height());
    // The bare ground, faded as everything else is.
    picture.FillRect(0, 0, W, H, Mix(pal.ground, pal.haze, pal.hazeAmount), rows);
    if (!art.painter) return;
    Rng rng(art.seed);
    std::vector<LayerPainter> layers;
    art.painter(layers, pal, W, H, rng);
    // Every layer once per copy (one tile up, this tile, one tile down), so that shapes crossing
    // an edge wrap; a layer's copies all come before the next layer.
    for (const LayerPainter& layer : layers) {
        for (float dy : {-H, 0.0f, H}) layer(Canvas{picture, W, H, dy, pal.haze, pal.hazeAmount, rows});
    }
}

} // namespace

Picture Draw(const std::string& name, int width, int height, int threads) {
    const Art& art = Find(name, true);
    Picture picture(width, height, art.palette.ground);
    // A few threads paint bands of rows at once; each makes exactly the bytes one thread would.
    constexpr int kMinRowsPerBand = 96;
#ifdef __EMSCRIPTEN__
    threads = 1; // the web build has no threads
#else
    if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), 4);
#endif
    const int bands = threads == 1 ? 1 : std::clamp(threads, 1, std::max(1, picture.Height() / kMinRowsPerBand));
    if (bands == 1) {
        Paint(art, picture, {});
        return picture;
    }
    auto band = [&](int i) { return PictureRows{picture.Height() * i / bands, picture.Height() * (i + 1) / bands}; };
    std::vector<std::thread> painters;
    painters.reserve(static_cast<size_t>(bands - 1));
    for (int i = 1; i < bands; ++i) painters.emplace_back([&, i] { Paint(art, picture, band(i)); });
    Paint(art, picture, band(0));
    for (std::thread& t : painters) t.join();
    return picture;
}

std::shared_ptr<Engine::Texture> Texture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Engine::Texture>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Engine::Texture> texture = Draw(name).ToTexture();
    texture->repeat = true;
    cache.emplace(name, texture);
    return texture;
}

} // namespace Pellix::Game::BackgroundArt
