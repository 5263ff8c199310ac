#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine::UI {

// A part of a texture drawn as a picture. `uv` as Renderer2D takes it (0,0 = top-left pixel).
struct Sprite {
    std::shared_ptr<Texture> texture;
    UvRect uv{};
    std::string name;

    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, UvRect uv = {}, std::string name = {});
    // Size of the picture in texture pixels (its natural size in a layout).
    Vec2 PixelSize() const;
};

// One quad the interface draws: corners in screen pixels (bottom-left, bottom-right, top-right,
// top-left). `texture` is borrowed: valid while the frame's draw list is used.
struct UIQuad {
    Vec2 corners[4];
    UvRect uv{};
    Texture* texture = nullptr;
    Color color = Color::White();
    int clip = -1; // index into the draw list's clip rectangles, -1 = none
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    std::vector<ScreenRect> clips;
    void Clear() {
        quads.clear();
        clips.clear();
    }
};

// What a graphic needs to emit its quads: its placement and the inherited state.
struct GraphicContext {
    Rect local{};       // the rectangle in the object's space (canvas units, relative to the pivot)
    Mat4 world{};       // local space to screen pixels
    float alpha = 1;    // product of the group alphas above
    int clip = -1;
};

// Base of the visible widgets (Image, Text). Drawn by its canvas in hierarchy order (parents
// before children, children in sibling order).
class Graphic : public Component {
public:
    Color color = Color::White();  // = white // multiplied with the picture, straight alpha
    bool raycastTarget = true;     // = true // takes touches (blocks what is below)

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // A colour multiplier set by a button's transition (pressed/disabled tint).
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& GetRectTransform() const { return RectOf(GetGameObject()); }

    // Adds this graphic's quads (engine use; also for tests of what is drawn).
    virtual void Emit(const GraphicContext& context, UIDrawList& out) = 0;
    // Sizes offered to a layout group; false when the graphic has no natural size.
    virtual bool NaturalSize(LayoutSizes& out) const { (void)out; return false; }

protected:
    Graphic() = default;
    Color FinalColor(float groupAlpha) const;

private:
    Color tint_ = Color::White();
};

// A picture (a sprite) or a plain colour, optionally with rounded corners.
class Image final : public Graphic {
public:
    Image() = default;
    explicit Image(Color c) { color = c; }
    explicit Image(std::shared_ptr<const Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<const Sprite> sprite; // = none // none: a plain colour
    float cornerRadius = 0;               // = 0 // canvas units; rounds a plain-colour box
    bool preserveAspect = false;          // = false // fit the picture inside the box

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }

    void Emit(const GraphicContext& context, UIDrawList& out) override;
    bool NaturalSize(LayoutSizes& out) const override;
};

// Helpers for graphics: a local-space box of a rectangle as a screen quad.
void EmitLocalQuad(const GraphicContext& context, float x0, float y0, float x1, float y1, const UvRect& uv,
                   Texture* texture, Color color, UIDrawList& out);

} // namespace Pellix::Engine::UI
