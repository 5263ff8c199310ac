#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace Pellix::Engine::UI {

// An axis-aligned rectangle: (x, y) is its bottom-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Sizes a widget offers to a layout group, in canvas units; computed by the layout pass.
struct LayoutSizes {
    float minWidth = 0, preferredWidth = 0, flexibleWidth = 0;
    float minHeight = 0, preferredHeight = 0, flexibleHeight = 0;
};

// The rectangle of an interface object, placed in its parent's rectangle (canvas units: reference
// pixels of the 1080x1920 canvas, y up). The anchors pick a point or an area of the parent
// (0..1 on each axis); the pivot is the point of this rectangle (0..1) that sits at the anchors'
// reference point plus AnchoredPosition; the size is the anchor area's size plus SizeDelta.
// The layout pass (Canvas) computes Rect(), the world matrix and the Transform's local position.
// Position interface objects through AnchoredPosition or SetLocalPosition; a local position written
// to the Transform directly is taken over at the next layout pass (the pivot lands there).
class RectTransform final : public Component {
public:
    RectTransform() = default;

    Vec2 AnchorMin() const { return anchorMin_; }   // = (0.5, 0.5)
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    Vec2 AnchorMax() const { return anchorMax_; }   // = (0.5, 0.5)
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    Vec2 Pivot() const { return pivot_; }           // = (0.5, 0.5)
    void SetPivot(Vec2 v) { pivot_ = v; }
    Vec2 SizeDelta() const { return sizeDelta_; }   // = (100, 100) canvas units
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; } // = (0, 0) canvas units
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    // Fills the parent: anchors (0,0)-(1,1), SizeDelta and AnchoredPosition zero.
    void Stretch();
    // A fixed-size box: anchors and pivot at `anchor`, the given size and offset.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // --- computed by the last layout pass ---
    // The rectangle in this object's own space (relative to its pivot), canvas units.
    const Rect& GetRect() const { return rect_; }
    Vec2 Size() const { return {rect_.width, rect_.height}; }
    // Local space to screen pixels (origin bottom-left).
    const Mat4& WorldMatrix() const { return world_; }
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(Vec2 (&out)[4]) const;
    // The screen-pixel box around the corners.
    Rect ScreenBounds() const;
    // Whether a screen point (pixels, bottom-left origin) lies in the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rectangle's local space (canvas units relative to the pivot).
    Vec2 ScreenToLocal(Vec2 screen) const;
    // True once a layout pass has placed this rectangle.
    bool Placed() const { return placed_; }

    // Places the pivot at `local` in the parent's space (what the Transform's local position
    // means), by changing AnchoredPosition; uses the parent's rectangle of the last pass.
    void SetLocalPosition(Vec2 local);

    // Sizes offered to layout groups (last pass).
    const LayoutSizes& Layout() const { return layout_; }

    // A number raised by every forced layout rebuild of this rectangle (tests read the order).
    uint64_t LastRebuildStamp() const { return rebuildStamp_; }

private:
    friend class LayoutPass;
    friend class LayoutRebuilder;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};

    Rect rect_{};
    Rect parentRect_{};          // the parent's rectangle at the last pass
    Mat4 world_{};
    LayoutSizes layout_{};
    Vec2 writtenLocal_{};        // the local position the last pass wrote to the Transform
    bool placed_ = false;
    uint64_t rebuildStamp_ = 0;
};

// The rectangle component of an object, added (stretched over the parent) when missing.
RectTransform& RectOf(GameObject& object);

} // namespace Pellix::Engine::UI
