/*
 * Draws the tutorial's pointing hand from filled shapes and turns it into one shared sprite. A
 * worker can run the job from HandAhead first; HandSprite then takes the picture under the same
 * key, passing the same drawing function, and makes the texture from it. The sprite is built on
 * the first call and kept in a static.
 */
#include "ui/tutorial/TutorHand.h"

#include "platform/render/Picture.h"
#include "platform/render/PicturesAhead.h"

namespace Pellix::Tutor {

namespace {

struct Part {
    float x, y, w, h, radius; // unit square, y down
};

void Draw(Engine::Picture& p, float s, const Part (&parts)[6], float grow, Engine::Color color) {
    for (const Part& part : parts) {
        // Growing by the same amount on all four sides and in the radius keeps the rounded ends
        // concentric, so the outline has an even width: 0.025 of 192 is 4.8 pixels.
        p.FillRoundedRect((part.x - grow) * s, (part.y - grow) * s, (part.w + 2 * grow) * s, (part.h + 2 * grow) * s,
                          (part.radius + grow) * s, color);
    }
}

constexpr const char* HAND = "Tutorial/Hand";

Engine::Picture DrawHand() {
    constexpr int SIZE = 192;
    const float s = SIZE;
    Engine::Picture picture(SIZE, SIZE);
    // The index finger points up; three folded fingers, the thumb and the palm below it.
    const Part glove[6] = {
        {0.30f, 0.04f, 0.16f, 0.52f, 0.08f}, // index finger
        {0.44f, 0.38f, 0.14f, 0.22f, 0.07f}, // middle finger
        {0.56f, 0.42f, 0.13f, 0.20f, 0.065f}, // ring finger
        {0.67f, 0.47f, 0.12f, 0.18f, 0.06f}, // little finger
        {0.12f, 0.46f, 0.22f, 0.14f, 0.07f}, // thumb
        {0.24f, 0.48f, 0.55f, 0.36f, 0.14f}, // palm
    };
    picture.SoftDisc(0.52f * s, 0.62f * s, 0.42f * s, Engine::Color{0, 0, 0, 0.25f});
    // All six dark parts go down before any white one, so the white shapes merge into one glove
    // with no outline between the fingers.
    Draw(picture, s, glove, 0.025f, Engine::Color{0.16f, 0.20f, 0.17f, 1});
    Draw(picture, s, glove, 0.0f, Engine::Color{1, 1, 1, 1});
    // The cuff starts at 0.80, above the palm's end at 0.84, and is drawn later so that it hides
    // the glove's lower edge.
    picture.FillRoundedRect(0.27f * s, 0.80f * s, 0.50f * s, 0.16f * s, 0.05f * s, Engine::Color{0.16f, 0.20f, 0.17f, 1});
    picture.FillRoundedRect(0.29f * s, 0.82f * s, 0.46f * s, 0.12f * s, 0.04f * s, Engine::Color{0.20f, 0.62f, 0.30f, 1});
    // The fingertip's nail line.
    picture.StrokePolyline({{0.34f * s, 0.14f * s}, {0.42f * s, 0.14f * s}}, 0.015f * s, Engine::Color{0.75f, 0.77f, 0.75f, 1});
    return picture;
}

} // namespace

std::function<void()> HandAhead() { return Engine::PicturesAhead::Job(HAND, DrawHand); }

std::shared_ptr<const Engine::UI::Sprite> HandSprite() {
    static std::shared_ptr<const Engine::UI::Sprite> sprite =
        Engine::UI::Sprite::Create(Engine::PicturesAhead::Take(HAND, DrawHand).ToTexture(), {}, HAND);
    return sprite;
}

} // namespace Pellix::Tutor
