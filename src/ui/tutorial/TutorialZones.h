// The tutorial overlay of the menu scene (ui/tutorial/): the phase runner and its scenarios, the
// highlight with its masks and hand, the message card, and the zones the highlight can show.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <functional>

namespace Pellix::Engine {
class GameObject;
}
namespace Pellix::Engine::UI {
class RectTransform;
}

namespace Pellix::Tutor {

// An area of the overlay in normalised anchor space (0 to 1 on both axes, y up).
struct HighlightRect {
    Engine::Vec2 min{0, 0};
    Engine::Vec2 max{1, 1};

    // The zone's minimum and maximum anchors.
    static HighlightRect FromAnchors(const Engine::UI::RectTransform& zone);
    bool operator==(const HighlightRect&) const = default;
};

// One place the highlight can show. zone and handPosition are objects of the overlay (children of
// its full-screen root); target answers the real widget the zone follows now (nullptr: the zone
// keeps its last anchors).
struct TutorZone {
    Engine::Weak<Engine::UI::RectTransform> zone;         // its anchors mark the uncovered area
    Engine::Weak<Engine::UI::RectTransform> handPosition; // its anchored point is the hand's rest point
    std::function<Engine::GameObject*()> target;

    // Moves the zone's anchors onto the target's rectangle of the last layout pass, measured in
    // space (the overlay's root), and the hand's rest point onto the zone. No target, or one not
    // laid out yet: nothing changes.
    void Follow(const Engine::UI::RectTransform& space) const;
    // The target's object when it is shown, else nullptr.
    Engine::GameObject* ShownTarget() const;
};

// The five zones of the menu tutorial, set by the scene builder.
class TutorialZones final : public Engine::Component {
public:
    TutorZone playMainButton; // Play on the main menu
    TutorZone playButton;     // the location menu's Play (or buy) button; in the shop its action button
    TutorZone scrollZone;     // the location menu's arrow towards the location on sale
    TutorZone backZone;       // the back button of the menu on screen
    TutorZone shopZone;       // Shop on the main menu
};

} // namespace Pellix::Tutor
