/*
 * Scrolls by shifting the content's AnchoredPosition and then pulling it back by what BoundsOffset
 * reports. A drag moves the content directly and feeds a smoothed velocity; after release,
 * LateUpdate glides on that velocity and, once it is slow enough, eases the nearest child to the
 * centre. Offsets are measured from placed rectangles, so MoveContent updates the canvases after
 * each shift, before the next measurement.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine::UI {
namespace {

struct Box {
    Vec2 min, max;
};

// A rectangle's corners expressed in another rectangle's local space.
Box BoxIn(const RectTransform& rect, const RectTransform& space) {
    Vec2 c[4];
    rect.ScreenCorners(c);
    // Seeded with a real corner rather than zero, which would wrongly stretch the box to the
    // origin. Taking the extremes of all four corners also covers a rotated rectangle.
    Box b{space.ScreenToLocal(c[0]), space.ScreenToLocal(c[0])};
    for (const Vec2& s : c) {
        const Vec2 p = space.ScreenToLocal(s);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapping_ = false;
}

Vec2 ScrollRect::ScreenDeltaToView(Vec2 d) const {
    const RectTransform* view = View();
    if (!view) return {};
    // A drag is a direction, so it is transformed without translation. On a canvas scaled by 2, a
    // 10-pixel drag becomes 5 units.
    const Vec3 v = view->WorldMatrix().Inverse().MultiplyVector({d.x, d.y, 0});
    return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f};
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    c->SetAnchoredPosition(c->AnchoredPosition() + delta);
    UpdateCanvases();
}

Vec2 ScrollRect::BoundsOffset() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view || !c->Placed() || !view->Placed()) return {};
    const Box b = BoxIn(*c, *view);
    const Rect& v = view->GetRect();
    // Positive values move right or up. If the viewport spans y -250 to 250 and taller content has
    // its top at 200, off.y is 50.
    Vec2 off{};
    if (horizontal) {
        if (b.max.x - b.min.x <= v.width) off.x = v.x - b.min.x;
        else if (b.min.x > v.x) off.x = v.x - b.min.x;
        else if (b.max.x < v.XMax()) off.x = v.XMax() - b.max.x;
    }
    if (vertical) {
        if (b.max.y - b.min.y <= v.height) off.y = v.YMax() - b.max.y;
        else if (b.max.y < v.YMax()) off.y = v.YMax() - b.max.y;
        else if (b.min.y > v.y) off.y = v.y - b.min.y;
    }
    return off;
}

bool ScrollRect::CenterOffset(const RectTransform& child, Vec2& offset) const {
    const RectTransform* view = View();
    if (!content.Get() || !view || !child.Placed()) return false;
    const Box b = BoxIn(child, *view);
    const Vec2 centre{(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
    const Vec2 target = view->GetRect().Center();
    offset = {horizontal ? target.x - centre.x : 0.0f, vertical ? target.y - centre.y : 0.0f};
    return true;
}

void ScrollRect::SnapTo(const RectTransform& child) {
    StopMovement();
    UpdateCanvases();
    Vec2 off;
    if (!CenterOffset(child, off)) return;
    MoveContent(off);
    // Centring comes first and the bounds correct it afterwards, so a child near an end stops
    // short of the centre.
    MoveContent(BoundsOffset());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    const Vec2 d = ScreenDeltaToView(data.delta);
    MoveContent(d);
    MoveContent(BoundsOffset());
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0) {
        const Vec2 v = d / dt;
        // Blends in recent movement so one jerky frame does not set the glide speed: at 0.02 s a
        // fifth of the new value is taken, and from 0.1 s it replaces the old one.
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (v - velocity_) * k;
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
    snapping_ = snapToChildren;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0 && !snapping_)) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    UpdateCanvases();
    if (velocity_.x != 0 || velocity_.y != 0) {
        MoveContent(velocity_ * dt);
        const Vec2 back = BoundsOffset();
        // Only the axis that hit its bound stops; the other keeps gliding.
        if (back.x != 0) velocity_.x = 0;
        if (back.y != 0) velocity_.y = 0;
        MoveContent(back);
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        // Decay alone would approach zero without a clear end, so slow movement is cut off here.
        if (Length(velocity_) < 1) velocity_ = {};
    }
    if (!snapping_ || Length(velocity_) > 300) return;
    // Settle on the child nearest the viewport's centre.
    const RectTransform* c = content.Get();
    if (!c) {
        snapping_ = false;
        return;
    }
    const RectTransform* best = nullptr;
    Vec2 bestOff{};
    for (Transform* t : c->GetTransform().Children()) {
        if (!t->GetGameObject().ActiveSelf()) continue;
        const auto* child = t->GetGameObject().GetComponent<RectTransform>();
        Vec2 off;
        if (!child || !CenterOffset(*child, off)) continue;
        // The strict comparison keeps the earlier sibling when two are equally near.
        if (!best || Length(off) < Length(bestOff)) {
            best = child;
            bestOff = off;
        }
    }
    if (!best) {
        snapping_ = false;
        return;
    }
    velocity_ = {};
    if (Length(bestOff) < 0.5f) {
        MoveContent(bestOff);
        snapping_ = false;
        return;
    }
    // Closes a share of the remaining gap that depends on elapsed time: with sharpness 12 at 60
    // frames per second, about 18% per frame.
    MoveContent(bestOff * (1 - std::exp(-snapSharpness * dt)));
    const Vec2 back = BoundsOffset();
    if (back.x != 0 || back.y != 0) {
        // The nearest child cannot be centred (an end of the list): stop at the bound.
        MoveContent(back);
        snapping_ = false;
    }
}

} // namespace Pellix::Engine::UI
