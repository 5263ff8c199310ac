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

// One silhouette band per tile; its shapes are drawn this many tile heights tall as the band
// painters' unit, so the band fills the lower part of the screen rather than a thin strip.
constexpr float BAND_SCALE = 1.5f;
constexpr int CLOUDS = 3; // clouds (or dusk streaks) in the open sky of a tile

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
    Color zenith;  // sky halfway between two bands
    Color horizon; // sky just above a band's ridge
    Color layers[3]; // far, middle, near silhouettes
    Color accent;  // windows, banners, the sun
};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

// The picture being drawn with the vertical offset of the copy being drawn: every shape is drawn
// once per copy (one tile up, this tile, one tile down), so shapes that cross an edge wrap.
struct Canvas {
    Picture& p;
    float W, H;
    float dy = 0;
    Color mist{1, 1, 1, 1}; // what the ground fades into below each layer
    PictureRows rows{};     // the rows this painter owns

    void Poly(std::vector<Vec2> pts, Color c) const {
        for (Vec2& v : pts) v.y += dy;
        p.FillPolygon(pts, c, rows);
    }
    void Circle(float x, float y, float r, Color c) const { p.FillCircle(x, y + dy, r, c, rows); }
    void Rect(float x, float y, float w, float h, Color c) const { p.FillRect(x, y + dy, w, h, c, rows); }
    void Soft(float x, float y, float r, Color c) const { p.SoftDisc(x, y + dy, r, c, rows); }
    // Ground from a ridge line down to `bottom`, then a mist fade of `fade` pixels.
    void Ground(const std::vector<Vec2>& ridge, float bottom, float fade, Color c) const {
        std::vector<Vec2> pts = ridge;
        pts.push_back({W + 2, bottom});
        pts.push_back({-2, bottom});
        Poly(pts, c);
        const int fadeRows = static_cast<int>(fade);
        for (int i = 0; i < fadeRows; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / fade;
            const Color row = Mix(c, mist, std::sqrt(t));
            Rect(-1, bottom + static_cast<float>(i), W + 2, 1, WithAlpha(row, c.a * (1 - t * t)));
        }
    }
};

// A rolling ridge: the sum of two waves with random phases.
std::vector<Vec2> Ridge(const Canvas& c, float y, float amplitude, float waves, Rng& rng) {
    std::vector<Vec2> pts;
    const float p1 = rng.Range(0, 6.28f), p2 = rng.Range(0, 6.28f);
    for (int i = 0; i <= 36; ++i) {
        const float x = c.W * static_cast<float>(i) / 36.0f;
        const float u = x / c.W * 6.2832f;
        const float h = 0.6f * std::sin(u * waves + p1) + 0.4f * std::sin(u * waves * 2.3f + p2);
        pts.push_back({x, y - amplitude * (0.5f + 0.5f * h)});
    }
    return pts;
}

float RidgeAt(const std::vector<Vec2>& ridge, float x) {
    for (size_t i = 1; i < ridge.size(); ++i) {
        if (x <= ridge[i].x) {
            const float t = (x - ridge[i - 1].x) / std::max(ridge[i].x - ridge[i - 1].x, 1e-3f);
            return ridge[i - 1].y + (ridge[i].y - ridge[i - 1].y) * t;
        }
    }
    return ridge.back().y;
}

void Pine(const Canvas& c, float x, float ground, float h, Color col) {
    c.Rect(x - h * 0.04f, ground - h * 0.2f, h * 0.08f, h * 0.22f, col);
    for (int k = 0; k < 3; ++k) {
        const float top = ground - h * (0.45f + 0.28f * static_cast<float>(k));
        const float bottom = ground - h * (0.12f + 0.26f * static_cast<float>(k));
        const float half = h * (0.30f - 0.07f * static_cast<float>(k));
        c.Poly({{x, top - h * 0.1f}, {x + half, bottom}, {x - half, bottom}}, col);
    }
}

void Oak(const Canvas& c, float x, float ground, float h, Color col) {
    c.Rect(x - h * 0.06f, ground - h * 0.5f, h * 0.12f, h * 0.52f, col);
    c.Circle(x, ground - h * 0.72f, h * 0.30f, col);
    c.Circle(x - h * 0.24f, ground - h * 0.55f, h * 0.22f, col);
    c.Circle(x + h * 0.25f, ground - h * 0.58f, h * 0.23f, col);
}

void Cloud(const Canvas& c, float x, float y, float s, Color col) {
    c.Circle(x, y, s * 0.5f, col);
    c.Circle(x - s * 0.55f, y + s * 0.15f, s * 0.35f, col);
    c.Circle(x + s * 0.6f, y + s * 0.12f, s * 0.38f, col);
    c.Rect(x - s * 0.85f, y + s * 0.12f, s * 1.8f, s * 0.38f, col);
}

void Boulder(const Canvas& c, float x, float ground, float r, Color col, Rng& rng) {
    std::vector<Vec2> pts;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const float a = 3.1416f * static_cast<float>(i) / static_cast<float>(n - 1); // upper half
        const float k = rng.Range(0.85f, 1.1f);
        pts.push_back({x - std::cos(a) * r * 1.25f * k, ground - std::sin(a) * r * k});
    }
    pts.push_back({x + r * 1.25f, ground + 4});
    pts.push_back({x - r * 1.25f, ground + 4});
    c.Poly(pts, col);
}

void StandingStone(const Canvas& c, float x, float ground, float h, Color col, float lean) {
    const float w = h * 0.28f;
    c.Poly({{x - w * 0.5f, ground + 3}, {x + w * 0.5f, ground + 3}, {x + w * 0.42f + lean, ground - h},
            {x - w * 0.38f + lean, ground - h * 0.96f}},
           col);
}

void Tower(const Canvas& c, float x, float ground, float h, float w, Color col, Color window, Color banner, bool roof) {
    c.Rect(x - w * 0.5f, ground - h, w, h + 3, col);
    // Battlements, or a pointed roof with a flag.
    if (roof) {
        c.Poly({{x - w * 0.62f, ground - h}, {x + w * 0.62f, ground - h}, {x, ground - h - w * 1.1f}}, col);
        const float top = ground - h - w * 1.1f;
        c.Rect(x - 0.7f, top - w * 0.5f, 1.4f, w * 0.5f, col);
        c.Poly({{x + 0.7f, top - w * 0.5f}, {x + w * 0.55f, top - w * 0.38f}, {x + 0.7f, top - w * 0.26f}}, banner);
    } else {
        const int merlons = std::max(2, static_cast<int>(w / 7.0f));
        const float step = w / static_cast<float>(merlons * 2 - 1);
        for (int i = 0; i < merlons; ++i) {
            c.Rect(x - w * 0.5f + step * 2.0f * static_cast<float>(i), ground - h - step * 1.1f, step, step * 1.1f + 1, col);
        }
    }
    c.Rect(x - w * 0.09f, ground - h * 0.62f, w * 0.18f, h * 0.14f, window);
}

void Wall(const Canvas& c, float x0, float x1, float ground, float h, Color col) {
    c.Rect(x0, ground - h, x1 - x0, h + 3, col);
    const float step = 6;
    for (float x = x0; x + step <= x1; x += step * 2) c.Rect(x, ground - h - step, step, step + 1, col);
}

struct Layer {
    float y; // the layer's ground line within the tile, for drawing order (lower lines on top)
    std::function<void(const Canvas&)> draw;
};

// One band of silhouettes with its ground line at `base`: far, middle and near layers.
void ForestBand(std::vector<Layer>& layers, const Palette& pal, float base, float H, Rng& rng) {
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back({base - 0.08f * H, [=](const Canvas& c) {
                          Rng r(seed);
                          auto ridge = Ridge(c, base - 0.10f * H, 0.10f * H, 1.3f, r);
                          c.Ground(ridge, base - 0.06f * H, 0.07f * H, pal.layers[0]);
                      }});
    layers.push_back({base - 0.03f * H, [=](const Canvas& c) {
                          Rng r(seed + 7);
                          auto ridge = Ridge(c, base - 0.035f * H, 0.04f * H, 2.0f, r);
                          for (float x = r.Range(-10, 20); x < c.W + 20; x += r.Range(26, 44)) {
                              Oak(c, x, RidgeAt(ridge, std::clamp(x, 0.0f, c.W)) + 3, r.Range(0.06f, 0.09f) * H, pal.layers[1]);
                          }
                          c.Ground(ridge, base - 0.01f * H, 0.07f * H, pal.layers[1]);
                      }});
    layers.push_back({base, [=](const Canvas& c) {
                          Rng r(seed + 13);
                          auto ridge = Ridge(c, base + 0.01f * H, 0.025f * H, 1.6f, r);
                          for (float x = r.Range(-10, 10); x < c.W + 20; x += r.Range(14, 30)) {
                              // Leave a clearing now and then, so the rows do not read as a wall.
                              if (r.Value() < 0.18f) continue;
                              Pine(c, x, RidgeAt(ridge, std::clamp(x, 0.0f, c.W)) + 3, r.Range(0.08f, 0.14f) * H, pal.layers[2]);
                          }
                          c.Ground(ridge, base + 0.03f * H, 0.09f * H, pal.layers[2]);
                      }});
}

void StonesBand(std::vector<Layer>& layers, const Palette& pal, float base, float H, Rng& rng) {
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    layers.push_back({base - 0.08f * H, [=](const Canvas& c) {
                          // Cliffs: flat tops broken by sheer drops.
                          Rng r(seed);
                          std::vector<Vec2> ridge;
                          float x = -4;
                          float top = base - r.Range(0.12f, 0.2f) * H;
                          while (x < c.W + 4) {
                              const float w = r.Range(30, 70);
                              ridge.push_back({x, top});
                              ridge.push_back({x + w * 0.8f, top + r.Range(-4, 4)});
                              x += w;
                              top = base - r.Range(0.08f, 0.2f) * H;
                              ridge.push_back({x - w * 0.08f, top});
                          }
                          c.Ground(ridge, base - 0.05f * H, 0.07f * H, pal.layers[0]);
                      }});
    layers.push_back({base - 0.03f * H, [=](const Canvas& c) {
                          Rng r(seed + 5);
                          auto ridge = Ridge(c, base - 0.03f * H, 0.03f * H, 1.5f, r);
                          for (float x = r.Range(-10, 20); x < c.W + 30; x += r.Range(30, 60)) {
                              Boulder(c, x, RidgeAt(ridge, std::clamp(x, 0.0f, c.W)) + 2, r.Range(0.025f, 0.05f) * H,
                                      pal.layers[1], r);
                          }
                          c.Ground(ridge, base, 0.07f * H, pal.layers[1]);
                      }});
    layers.push_back({base, [=](const Canvas& c) {
                          Rng r(seed + 11);
                          auto ridge = Ridge(c, base + 0.015f * H, 0.02f * H, 1.2f, r);
                          for (float x = r.Range(0, 30); x < c.W + 20; x += r.Range(40, 80)) {
                              const float g = RidgeAt(ridge, std::clamp(x, 0.0f, c.W)) + 2;
                              if (r.Value() < 0.3f) {
                                  // A trilithon: two uprights and a lintel.
                                  const float h = r.Range(0.07f, 0.09f) * H;
                                  StandingStone(c, x - h * 0.3f, g, h, pal.layers[2], 0);
                                  StandingStone(c, x + h * 0.3f, g, h, pal.layers[2], 0);
                                  c.Rect(x - h * 0.52f, g - h - h * 0.16f, h * 1.04f, h * 0.2f, pal.layers[2]);
                              } else {
                                  StandingStone(c, x, g, r.Range(0.05f, 0.1f) * H, pal.layers[2], r.Range(-3, 3));
                              }
                              Boulder(c, x + r.Range(12, 26), g + 1, r.Range(4, 8), pal.layers[2], r);
                          }
                          c.Ground(ridge, base + 0.03f * H, 0.09f * H, pal.layers[2]);
                      }});
}

void CastleBand(std::vector<Layer>& layers, const Palette& pal, float base, float H, Rng& rng) {
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    const Color banner{0.22f, 0.36f, 0.78f, 1};
    layers.push_back({base - 0.08f * H, [=](const Canvas& c) {
                          Rng r(seed);
                          auto ridge = Ridge(c, base - 0.08f * H, 0.08f * H, 1.1f, r);
                          c.Ground(ridge, base - 0.05f * H, 0.07f * H, pal.layers[0]);
                      }});
    layers.push_back({base - 0.03f * H, [=](const Canvas& c) {
                          // A curtain wall with towers along it.
                          Rng r(seed + 3);
                          const float g = base - 0.03f * H;
                          Wall(c, -4, c.W + 4, g, 0.045f * H, pal.layers[1]);
                          for (float x = r.Range(10, 40); x < c.W + 20; x += r.Range(60, 100)) {
                              Tower(c, x, g, r.Range(0.08f, 0.12f) * H, r.Range(16, 24), pal.layers[1],
                                    WithAlpha(pal.accent, 0.8f), banner, r.Value() < 0.5f);
                          }
                          c.Ground({{-2, g}, {c.W + 2, g}}, g + 2, 0.06f * H, pal.layers[1]);
                      }});
    layers.push_back({base, [=](const Canvas& c) {
                          Rng r(seed + 9);
                          auto ridge = Ridge(c, base + 0.015f * H, 0.02f * H, 1.4f, r);
                          for (float x = r.Range(20, 60); x < c.W + 30; x += r.Range(90, 150)) {
                              const float g = RidgeAt(ridge, std::clamp(x, 0.0f, c.W)) + 2;
                              Wall(c, x - 34, x + 34, g, 0.05f * H, pal.layers[2]);
                              Tower(c, x - 30, g, r.Range(0.12f, 0.16f) * H, 22, pal.layers[2], pal.accent, banner, true);
                              Tower(c, x + 30, g, r.Range(0.09f, 0.12f) * H, 20, pal.layers[2], pal.accent, banner, false);
                              // A gold pennant on the keep.
                              c.Rect(x - 1, g - 0.075f * H, 2, 0.025f * H, pal.layers[2]);
                              c.Poly({{x + 1, g - 0.075f * H}, {x + 12, g - 0.068f * H}, {x + 1, g - 0.061f * H}},
                                     Color{0.95f, 0.74f, 0.22f, 1});
                          }
                          c.Ground(ridge, base + 0.03f * H, 0.09f * H, pal.layers[2]);
                      }});
}

void TutorialBand(std::vector<Layer>& layers, const Palette& pal, float base, float H, Rng& rng) {
    const uint32_t seed = static_cast<uint32_t>(rng.Value() * 1e6f) + 1;
    for (int k = 0; k < 3; ++k) {
        const float y = base - 0.06f * H + 0.03f * H * static_cast<float>(k);
        layers.push_back({y, [=](const Canvas& c) {
                              Rng r(seed + static_cast<uint32_t>(k) * 17);
                              auto ridge = Ridge(c, y, (0.07f - 0.015f * static_cast<float>(k)) * H, 0.9f + 0.4f * static_cast<float>(k), r);
                              c.Ground(ridge, y + 0.03f * H, 0.08f * H, pal.layers[k]);
                          }});
    }
}

using BandPainter = void (*)(std::vector<Layer>&, const Palette&, float, float, Rng&);

struct Art {
    Palette palette;
    BandPainter band;
    uint32_t seed;
    bool clouds;
};

const std::map<std::string, Art>& Arts() {
    static const std::map<std::string, Art> arts = {
        {"Backgrounds/Forest",
         {{{0.58f, 0.79f, 0.92f, 1}, {0.99f, 0.94f, 0.78f, 1},
           {{0.56f, 0.72f, 0.60f, 1}, {0.33f, 0.56f, 0.34f, 1}, {0.17f, 0.37f, 0.22f, 1}}, {1.0f, 0.93f, 0.62f, 1}},
          ForestBand, 11u, true}},
        {"Backgrounds/Stones",
         {{{0.62f, 0.77f, 0.91f, 1}, {0.92f, 0.94f, 0.97f, 1},
           {{0.66f, 0.69f, 0.75f, 1}, {0.78f, 0.64f, 0.42f, 1}, {0.38f, 0.40f, 0.45f, 1}}, {1.0f, 1.0f, 0.95f, 1}},
          StonesBand, 23u, true}},
        {"Backgrounds/Castle",
         {{{0.34f, 0.25f, 0.52f, 1}, {0.99f, 0.63f, 0.42f, 1},
           {{0.60f, 0.40f, 0.55f, 1}, {0.38f, 0.25f, 0.40f, 1}, {0.21f, 0.14f, 0.25f, 1}}, {1.0f, 0.80f, 0.40f, 1}},
          CastleBand, 37u, false}},
        {"Backgrounds/Tutorial",
         {{{0.80f, 0.85f, 0.90f, 1}, {0.97f, 0.97f, 0.97f, 1},
           {{0.84f, 0.86f, 0.88f, 1}, {0.74f, 0.77f, 0.80f, 1}, {0.45f, 0.72f, 0.70f, 1}}, {1.0f, 0.85f, 0.55f, 1}},
          TutorialBand, 41u, true}},
    };
    return arts;
}

const Art& Plain() {
    static const Art plain{{{0.5f, 0.7f, 0.9f, 1}, {0.85f, 0.92f, 0.97f, 1}, {}, {}}, nullptr, 1u, false};
    return plain;
}

const Art& Find(const std::string& name, bool log) {
    auto it = Arts().find(name);
    if (it != Arts().end()) return it->second;
    if (log) Engine::Log::Warning("Background", "no background picture '" + name + "': a plain sky instead");
    return Plain();
}

} // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"Backgrounds/Forest", "Backgrounds/Stones", "Backgrounds/Castle",
                                                   "Backgrounds/Tutorial"};
    return names;
}

Engine::Color HazeColor(const std::string& name) {
    const Palette& pal = Find(name, false).palette;
    return Mix(pal.horizon, pal.zenith, 0.35f);
}

namespace {

// Paints `rows` of the picture: every call of the whole painting, each limited to those rows.
void Paint(const Art& art, Picture& picture, PictureRows rows) {
    const Palette& pal = art.palette;
    const float W = static_cast<float>(picture.Width()), H = static_cast<float>(picture.Height());
    // One band of silhouettes per tile, its shapes measured in U (taller than a band of half a
    // tile would be), its ground line low in the tile; the sky above it is open.
    const float U = BAND_SCALE * H;
    const float base = 0.86f * H;

    // The sky repeats once per tile: a cosine between zenith and horizon colours, lightest just
    // above the band's ridges, darkest halfway up the open sky.
    const float horizonRow = base - 0.16f * U;
    for (int y = 0; y < picture.Height(); ++y) {
        const float phase = (static_cast<float>(y) + 0.5f - horizonRow) / H;
        const float t = 0.5f + 0.5f * std::cos(phase * 6.2832f);
        picture.FillRect(0, static_cast<float>(y), W, 1, Mix(pal.zenith, pal.horizon, t), rows);
    }
    if (!art.band) return;

    Rng rng(art.seed);
    std::vector<Layer> layers;
    // The open sky reaches from below the mist of the band a tile above (about base - H + 0.13 U)
    // to the far ridges (about base - 0.2 U): the sun low in it, clouds spread over it.
    const float skyTop = base - H + 0.16f * U, skyBottom = base - 0.26f * U;
    const float sx = rng.Range(0.2f, 0.8f) * W, sy = skyBottom - rng.Range(0.02f, 0.08f) * H;
    struct CloudPlace {
        float x, y, size;
    };
    std::vector<CloudPlace> clouds;
    for (int k = 0; k < CLOUDS; ++k) {
        // Each cloud in its own slice of the sky, so they never pile up.
        const float slice = (skyBottom - skyTop) / static_cast<float>(CLOUDS);
        const float y = skyTop + slice * (static_cast<float>(k) + rng.Range(0.2f, 0.8f));
        clouds.push_back({rng.Range(0.1f, 0.9f) * W, y, rng.Range(0.04f, 0.07f) * H});
    }
    layers.push_back({skyBottom, [=](const Canvas& c) {
                          // One sun per tile, low and soft.
                          c.Soft(sx, sy, 0.16f * H, WithAlpha(pal.accent, 0.35f));
                          c.Circle(sx, sy, 0.035f * H, WithAlpha(Mix(pal.accent, Color::White(), 0.5f), 0.95f));
                          for (const CloudPlace& cloud : clouds) {
                              if (art.clouds) {
                                  Cloud(c, cloud.x, cloud.y, cloud.size, Color{1, 1, 1, 0.75f});
                              } else {
                                  // Streaks of lit cloud across a dusk sky.
                                  c.Rect(cloud.x - 0.3f * W, cloud.y, 0.5f * W, 3, WithAlpha(pal.accent, 0.35f));
                                  c.Rect(cloud.x - 0.1f * W, cloud.y + 9, 0.4f * W, 2, WithAlpha(pal.accent, 0.25f));
                              }
                          }
                      }});
    art.band(layers, pal, base, U, rng);
    // Every layer once per copy (one tile up, this tile, one tile down), lower ground lines last,
    // so shapes that cross an edge wrap and nearer shapes cover farther ones across the edges too.
    struct Instance {
        float y;
        const Layer* layer;
        float dy;
    };
    std::vector<Instance> instances;
    for (const Layer& layer : layers) {
        for (float dy : {-H, 0.0f, H}) instances.push_back({layer.y + dy, &layer, dy});
    }
    std::stable_sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) { return a.y < b.y; });
    for (const Instance& instance : instances) {
        if (instance.y < -0.5f * H || instance.y > 1.6f * H) continue; // wholly off the canvas
        instance.layer->draw(Canvas{picture, W, H, instance.dy, Mix(pal.horizon, Color::White(), 0.3f), rows});
    }
}

} // namespace

Picture Draw(const std::string& name, int width, int height, int threads) {
    const Art& art = Find(name, true);
    Picture picture(width, height, art.palette.zenith);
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
