/*
 * Maps a real widget's screen rectangle into the overlay's normalised anchors, so a tutorial zone
 * covers the widget wherever the layout put it. Follow writes the result into the zone's and the
 * hand's transforms, and FromAnchors reads a zone's anchors back as a rectangle.
 */
#include "ui/tutorial/TutorialZones.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Pellix::Tutor {

HighlightRect HighlightRect::FromAnchors(const Engine::UI::RectTransform& zone) {
    return {zone.AnchorMin(), zone.AnchorMax()};
}

Engine::GameObject* TutorZone::ShownTarget() const {
    // An unset target function counts as no target.
    Engine::GameObject* object = target ? target() : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

void TutorZone::Follow(const Engine::UI::RectTransform& space) const {
    Engine::UI::RectTransform* area = zone.Get();
    Engine::GameObject* object = target ? target() : nullptr;
    // Each early return comes before the first write, so a failed Follow keeps the previous
    // anchors whole.
    if (!area || !object || !space.Placed()) return;
    const auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    if (!rect || !rect->Placed()) return;
    const Engine::UI::Rect outer = space.ScreenBounds();
    // Guards the divisions below.
    if (outer.width <= 0 || outer.height <= 0) return;
    const Engine::UI::Rect inner = rect->ScreenBounds();
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // In an overlay at 0,0 of 1000x500, a target spanning x 600 to 800 and y 100 to 200 gives min
    // 0.6, 0.2 and max 0.8, 0.4. Clamping cuts a target that sticks out at the overlay's edge.
    const Engine::Vec2 min{clamp((inner.x - outer.x) / outer.width), clamp((inner.y - outer.y) / outer.height)};
    const Engine::Vec2 max{clamp((inner.XMax() - outer.x) / outer.width), clamp((inner.YMax() - outer.y) / outer.height)};
    area->SetAnchors(min, max);
    // With no size delta or offset the zone's rectangle is exactly its anchors.
    area->SetSizeDelta({0, 0});
    area->SetAnchoredPosition({0, 0});
    if (Engine::UI::RectTransform* hand = handPosition.Get()) {
        // The fingertip rests right of the centre and a little low, clear of a centred label.
        const Engine::Vec2 rest{min.x + (max.x - min.x) * 0.86f, min.y + (max.y - min.y) * 0.4f};
        hand->SetAnchors(rest, rest);
        hand->SetAnchoredPosition({0, 0});
    }
}

} // namespace Pellix::Tutor
