/*
 * Measures what controls show as screen rectangles and picks places for the hand and the caption
 * that cover as little of those rectangles as possible. Both pickers try a fixed set of candidates
 * and score each by the area it covers; zero means clear. The pointer takes the first clear
 * candidate, so its order is a preference, while the caption takes the clear height nearest the
 * zone. Nothing is kept between calls: the results depend only on the arguments and the current
 * layout of the objects.
 */
#include "ui/tutorial/TutorPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pellix::Tutor {

namespace {

float Area(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    // Both sides must be positive: for boxes apart on both axes, -10 times -10 would otherwise
    // count as an overlap of 100. Boxes that only touch give 0.
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// A cost for comparing places, not an exact area: where two rectangles of avoid overlap, the
// shared part counts twice.
float Covered(const ScreenRect& box, const std::vector<ScreenRect>& avoid) {
    float sum = 0;
    for (const ScreenRect& r : avoid) sum += Area(box, r);
    return sum;
}

bool Inside(const ScreenRect& box, const ScreenRect& screen, float margin) {
    return box.x >= screen.x + margin && box.XMax() <= screen.XMax() - margin && box.y >= screen.y + margin &&
           box.YMax() <= screen.YMax() - margin;
}

// The horizontal part of a text's alignment: 0 left, 0.5 centre, 1 right; the vertical likewise
// with 1 at the top.
Engine::Vec2 AlignOf(Engine::UI::TextAnchor anchor) {
    using A = Engine::UI::TextAnchor;
    switch (anchor) {
    case A::UpperLeft: return {0, 1};
    case A::UpperCenter: return {0.5f, 1};
    case A::UpperRight: return {1, 1};
    case A::MiddleLeft: return {0, 0.5f};
    case A::MiddleCenter: return {0.5f, 0.5f};
    case A::MiddleRight: return {1, 0.5f};
    case A::LowerLeft: return {0, 0};
    case A::LowerCenter: return {0.5f, 0};
    case A::LowerRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

void Collect(Engine::GameObject& object, std::vector<ScreenRect>& out, bool prices) {
    // A hidden object ends the walk here, so nothing beneath it is collected either.
    if (!object.ActiveInHierarchy()) return;
    if (auto* text = object.GetComponent<Engine::UI::Text>(); text && text->Enabled() && !text->GetText().empty()) {
        out.push_back(InkRect(*text));
    }
    if (prices && object.Name() == "Price") {
        if (auto* rect = object.GetComponent<Engine::UI::RectTransform>(); rect && rect->Placed()) out.push_back(rect->ScreenBounds());
    }
    for (Engine::Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), out, prices);
}

} // namespace

bool Overlap(const ScreenRect& a, const ScreenRect& b) { return Area(a, b) > 0; }

ScreenRect InkRect(Engine::UI::Text& text) {
    const Engine::UI::RectTransform& rect = text.GetRectTransform();
    const ScreenRect box = rect.ScreenBounds();
    // Pixels per layout unit, since the preferred sizes are in layout units and the box is in
    // pixels. A rectangle without width falls back to 1 instead of dividing by zero.
    const float scale = rect.GetRect().width > 0 ? box.width / rect.GetRect().width : 1.0f;
    const float w = std::min(box.width, text.PreferredWidth() * scale);
    const float h = std::min(box.height, text.PreferredHeight() * scale);
    const Engine::Vec2 align = AlignOf(text.Alignment());
    // The alignment shares out the free space. In a box 200 pixels wide showing 100 units the
    // scale is 2, so a text 60 units wide takes 120 pixels; centred, it starts 40 pixels in.
    return {box.x + (box.width - w) * align.x, box.y + (box.height - h) * align.y, w, h};
}

std::vector<ScreenRect> Marks(Engine::GameObject& control) {
    std::vector<ScreenRect> out;
    Collect(control, out, true);
    // A control without words (an arrow): its picture.
    if (out.empty()) {
        if (Engine::Transform* icon = control.GetTransform().Find("Icon"); icon && icon->GetGameObject().ActiveInHierarchy()) {
            if (auto* rect = icon->GetGameObject().GetComponent<Engine::UI::RectTransform>(); rect && rect->Placed()) out.push_back(rect->ScreenBounds());
        }
    }
    return out;
}

std::vector<ScreenRect> MarksOrBounds(Engine::GameObject& object) {
    std::vector<ScreenRect> out;
    // Needed before the fallback below, which would otherwise report the rectangle of a hidden
    // object.
    if (!object.ActiveInHierarchy()) return out;
    Collect(object, out, true);
    if (out.empty()) {
        if (auto* rect = object.GetComponent<Engine::UI::RectTransform>(); rect && rect->Placed()) out.push_back(rect->ScreenBounds());
    }
    return out;
}

// Mirroring turns the hand about its fingertip, so the part of the box on each side of the tip
// swaps. With the pivot at 0.38 and a width of 100, the box starts 38 pixels left of the tip, or
// 62 when mirrored. It is then widened by the bob's reach on the side the hand moves to.
ScreenRect HandBox(const PointerShape& shape, const PointerPlace& place) {
    const Engine::Vec2 s = shape.handSize;
    // Unmirrored the hand lies right of and below its fingertip; a sign of -1 flips that side.
    const float left = place.sign.x > 0 ? place.tip.x - shape.tip.x * s.x : place.tip.x - (1 - shape.tip.x) * s.x;
    const float bottom = place.sign.y > 0 ? place.tip.y - shape.tip.y * s.y : place.tip.y - (1 - shape.tip.y) * s.y;
    ScreenRect box{left, bottom, s.x, s.y};
    // The bob moves it away from the fingertip, along x by sign.x and along y by -sign.y.
    if (place.sign.x > 0) box.width += shape.reach;
    else {
        box.x -= shape.reach;
        box.width += shape.reach;
    }
    if (place.sign.y > 0) {
        box.y -= shape.reach;
        box.height += shape.reach;
    } else {
        box.height += shape.reach;
    }
    return box;
}

ScreenRect RingBox(const PointerShape& shape, const PointerPlace& place) {
    return {place.tip.x - shape.ring * 0.5f, place.tip.y - shape.ring * 0.5f, shape.ring, shape.ring};
}

PointerPlace PlacePointer(const ScreenRect& zone, const ScreenRect& screen, float margin, const PointerShape& shape,
                          const std::vector<ScreenRect>& avoid) {
    // From the right end leftwards, where a right hand reaches most naturally.
    const float along[] = {0.86f, 0.72f, 0.58f, 0.42f, 0.28f, 0.14f, 0.5f};
    // Just inside the edge: the fingertip touches the control, the hand stays off it.
    const float inset = std::min(zone.height * 0.12f, shape.handSize.y * 0.1f);
    std::vector<PointerPlace> places;
    // Builds 28 candidates: two edges, seven points along the zone and two mirrorings. Their order
    // matters, as the first clear one wins.
    for (float sy : {1.0f, -1.0f}) {
        for (float fx : along) {
            for (float sx : {1.0f, -1.0f}) {
                PointerPlace p;
                p.tip = {zone.x + zone.width * fx, sy > 0 ? zone.y + inset : zone.YMax() - inset};
                p.sign = {sx, sy};
                places.push_back(p);
            }
        }
    }
    // A hand near the bottom of the screen points down from above first.
    if (zone.y - screen.y < shape.handSize.y + margin) {
        // The partition must be stable to keep the right-to-left preference within each group.
        // Hands from below stay in the list as second choice.
        std::stable_partition(places.begin(), places.end(), [](const PointerPlace& p) { return p.sign.y < 0; });
    }
    PointerPlace best;
    float bestCover = std::numeric_limits<float>::max();
    // The first pass accepts only places clear for hand and ring together. The second ignores the
    // ring and also remembers the least covering place, the earlier one on a tie, in case none is
    // clear.
    for (bool withRing : {true, false}) {
        for (PointerPlace p : places) {
            const ScreenRect hand = HandBox(shape, p);
            if (!Inside(hand, screen, margin)) continue;
            float cover = Covered(hand, avoid);
            if (withRing) cover += Covered(RingBox(shape, p), avoid);
            if (cover <= 0) {
                p.clear = true;
                p.ring = withRing;
                return p;
            }
            if (!withRing && cover < bestCover) {
                bestCover = cover;
                best = p;
            }
        }
    }
    // The cover is still at its start value only if no candidate fitted on the screen. This last
    // resort puts the hand above the zone's bottom edge, mostly to the left, without testing it
    // against the margins.
    if (bestCover == std::numeric_limits<float>::max()) {
        best.tip = {zone.x + zone.width * 0.86f, zone.y + inset};
        best.sign = {-1, -1};
    }
    return best;
}

CaptionPlace PlaceCaption(const ScreenRect& zone, const ScreenRect& screen, float top, float bottom, Engine::Vec2 size,
                          const std::vector<ScreenRect>& avoid) {
    const float low = screen.y + bottom + size.y * 0.5f;
    const float high = screen.YMax() - top - size.y * 0.5f;
    const float x = screen.x + (screen.width - size.x) * 0.5f;
    const float centre = zone.y + zone.height * 0.5f;
    CaptionPlace best;
    float bestCover = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    // The card is taller than the space between the margins. The bounds are passed in swapped
    // order because std::clamp requires the lower one first.
    if (high < low) return {std::clamp(centre, high, low), false};
    const float step = std::max(4.0f, size.y * 0.125f);
    const int count = static_cast<int>((high - low) / step) + 1;
    // One step more than fits, capped at high, so the topmost position is tried too: from 100 to
    // 150 in steps of 20 the heights are 100, 120, 140 and 150.
    for (int i = 0; i <= count; ++i) {
        const float y = std::min(low + step * static_cast<float>(i), high);
        const ScreenRect box{x, y - size.y * 0.5f, size.x, size.y};
        const float cover = Covered(box, avoid);
        const float distance = std::fabs(y - centre);
        // Less cover wins before a shorter distance. Clear heights all have a cover of exactly 0,
        // so among them the nearest to the zone is chosen.
        if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
            bestCover = cover;
            bestDistance = distance;
            best.centreY = y;
        }
    }
    best.clear = bestCover <= 0;
    return best;
}

} // namespace Pellix::Tutor
