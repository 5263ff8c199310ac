#pragma once

#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Pellix::Engine::UI {

// A scroll view: dragging moves `content` inside `viewport` (= its own rectangle), kept so the
// content covers the viewport (content smaller than the viewport sits at its top-left). After a
// release it glides and slows down (real time, so it works while the game is paused); with
// snapping it then settles so the nearest child of the content is centred in the viewport.
// Put a RectMask2D on the viewport to clip the content.
class ScrollRect final : public Component, public IDragHandler {
public:
    Weak<RectTransform> content;       // = none
    Weak<RectTransform> viewport;      // = none: the scroll rect's own rectangle
    bool horizontal = false;           // = false
    bool vertical = true;              // = true
    bool inertia = true;               // = true
    float decelerationRate = 0.135f;   // = 0.135 // velocity kept after one second
    bool snapToChildren = false;       // = false
    float snapSharpness = 12;          // = 12 // 1/s: how fast a snap closes the gap

    Vec2 Velocity() const { return velocity_; } // canvas units per second
    bool Dragging() const { return dragging_; }
    bool Snapping() const { return snapping_; }
    void StopMovement();
    // Moves the content at once so `child` (a rectangle inside the content) is centred in the
    // viewport along the scrolling axes, as far as the bounds allow.
    void SnapTo(const RectTransform& child);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Offset (viewport local units) that brings the content back inside its bounds.
    Vec2 BoundsOffset() const;
    // Offset that centres `child`; false without content.
    bool CenterOffset(const RectTransform& child, Vec2& offset) const;
    void MoveContent(Vec2 delta);
    Vec2 ScreenDeltaToView(Vec2 screenDelta) const;

    Vec2 velocity_{};
    Vec2 lastDragDelta_{};
    bool dragging_ = false;
    bool snapping_ = false;
};

} // namespace Pellix::Engine::UI
