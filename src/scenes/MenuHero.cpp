#include "scenes/MenuHero.h"

#include "platform/render/Picture.h"
#include "platform/render/PicturesAhead.h"

#include <cmath>
#include <vector>

namespace Pellix::Scenes {

namespace {

using Engine::Color;
using Engine::Picture;
using Engine::Vec2;

// The forest's planks (warm wood, a mossy top) and the runner's own magenta, the colours the run uses.
const Color WOOD{0.54f, 0.42f, 0.27f, 1};
const Color WOOD_DARK{0.42f, 0.31f, 0.19f, 1};
const Color WOOD_EDGE{0.25f, 0.18f, 0.11f, 1};
const Color MOSS{0.44f, 0.56f, 0.23f, 1};
const Color ROPE{0.30f, 0.24f, 0.17f, 1};
const Color RUNNER{0.878f, 0.082f, 0.478f, 1};
const Color RUNNER_DARK{0.62f, 0.055f, 0.34f, 1};
const Color EYE{1, 1, 1, 1};

// A plank seen a little from above: its top, its front face and a dark rim; x, y the top's
// top-left corner (y down).
void Plank(Picture& p, float x, float y, float w, float depth, float face) {
    p.FillRoundedRect(x - 3, y - 3, w + 6, depth + face + 6, 10, WOOD_EDGE);
    p.FillRoundedRect(x, y, w, depth, 8, WOOD);
    p.FillRect(x, y + depth * 0.5f, w, face + depth * 0.5f, WOOD_DARK);
    p.FillRoundedRect(x + 6, y + 3, w - 12, depth * 0.35f, 5, MOSS);
    // Two grain lines on the front.
    p.StrokePolyline({{x + w * 0.2f, y + depth + face * 0.45f}, {x + w * 0.55f, y + depth + face * 0.45f}}, 2.5f, WOOD_EDGE);
    p.StrokePolyline({{x + w * 0.62f, y + depth + face * 0.7f}, {x + w * 0.86f, y + depth + face * 0.7f}}, 2.5f, WOOD_EDGE);
}

// The runner mid-stride, standing on (x, ground), facing right.
void Runner(Picture& p, float x, float ground) {
    const float s = 1.0f;
    p.SoftDisc(x, ground + 4, 46, Color{0, 0, 0, 0.22f});
    // Legs in stride, the back arm, the body, the head, the front arm.
    p.StrokePolyline({{x - 6, ground - 46}, {x - 24, ground - 22}, {x - 34, ground - 4}}, 15 * s, RUNNER_DARK);
    p.StrokePolyline({{x + 6, ground - 46}, {x + 20, ground - 20}, {x + 36, ground - 10}}, 15 * s, RUNNER_DARK);
    p.StrokePolyline({{x - 14, ground - 88}, {x - 34, ground - 70}, {x - 42, ground - 84}}, 12 * s, RUNNER_DARK);
    p.FillCircle(x, ground - 78, 34, RUNNER);
    p.FillCircle(x + 4, ground - 140, 36, RUNNER);
    p.FillCircle(x + 14, ground - 146, 7.5f, EYE);
    p.FillCircle(x + 30, ground - 146, 7.5f, EYE);
    p.FillCircle(x + 16, ground - 145, 3.5f, Color{0.1f, 0.1f, 0.12f, 1});
    p.FillCircle(x + 32, ground - 145, 3.5f, Color{0.1f, 0.1f, 0.12f, 1});
    p.StrokePolyline({{x + 14, ground - 92}, {x + 38, ground - 104}, {x + 48, ground - 90}}, 12 * s, RUNNER_DARK);
    // Speed lines behind.
    for (int i = 0; i < 3; ++i) {
        const float y = ground - 120 + 26.0f * static_cast<float>(i);
        p.StrokePolyline({{x - 92 + 8.0f * static_cast<float>(i), y}, {x - 56 + 4.0f * static_cast<float>(i), y}}, 5, Color{1, 1, 1, 0.75f});
    }
}

constexpr const char* HERO = "Menu/Hero";

Picture DrawHero() {
    const float W = MENU_HERO_WIDTH, H = MENU_HERO_HEIGHT;
    Picture p(MENU_HERO_WIDTH, MENU_HERO_HEIGHT);
    const float deck = H * 0.70f; // the planks' top
    // A soft shadow under the bridge.
    p.SoftDisc(W * 0.40f, deck + 70, W * 0.40f, Color{0.05f, 0.12f, 0.06f, 0.22f});
    // The bridge so far: planks laid edge to edge from the left, ending before the gap.
    const float plank = 118;
    for (int i = 0; i < 5; ++i) Plank(p, 20 + plank * static_cast<float>(i), deck, plank - 6, 26, 30);
    // The next plank swings in on its two ropes over the gap.
    const float swingX = W * 0.80f, swingY = deck - 120;
    const float angle = 0.18f; // radians off the vertical
    const Vec2 top{swingX + 60, 0};
    for (float dx : {-44.0f, 44.0f}) {
        p.StrokePolyline({{top.x + dx * 0.4f, top.y}, {swingX + dx - std::sin(angle) * 10, swingY}}, 4, ROPE);
    }
    Plank(p, swingX - 60, swingY, plank, 26, 30);
    // Motion marks of the swing.
    p.StrokePolyline({{swingX + 80, swingY + 70}, {swingX + 100, swingY + 40}}, 5, Color{1, 1, 1, 0.7f});
    p.StrokePolyline({{swingX + 96, swingY + 84}, {swingX + 118, swingY + 54}}, 5, Color{1, 1, 1, 0.5f});
    Runner(p, 20 + plank * 3.4f, deck + 6);
    return p;
}

} // namespace

std::function<void()> MenuHeroAhead() { return Engine::PicturesAhead::Job(HERO, DrawHero); }

std::shared_ptr<const Engine::UI::Sprite> MenuHeroSprite() {
    static std::shared_ptr<const Engine::UI::Sprite> sprite =
        Engine::UI::Sprite::Create(Engine::PicturesAhead::Take(HERO, DrawHero).ToTexture(), {}, HERO);
    return sprite;
}

} // namespace Pellix::Scenes
