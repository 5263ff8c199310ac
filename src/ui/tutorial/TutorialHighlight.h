#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialZones.h"

#include <functional>
#include <optional>

namespace Pellix::Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Pellix::Engine::UI

namespace Pellix::Tutor {

// Darkens the whole screen but one zone: four dim panels around it take every touch outside it,
// a caption card explains it and a small hand bobs on it while a ring pulses round its fingertip. Lives on
// the overlay's full-screen root; Show and Hide switch that object on and off, so its routines
// end with Hide. Main thread.
class TutorialHighlight final : public Engine::Component {
public:
    struct Widgets {
        Engine::UI::CanvasGroup* group = nullptr;     // the alpha of the whole overlay
        Localization::LocaleText* message = nullptr;  // the caption's text
        Engine::GameObject* caption = nullptr;        // the caption card: under the header, or below the zone
        Engine::UI::RectTransform* hand = nullptr;    // pivot at the fingertip
        Engine::UI::RectTransform* ring = nullptr;    // pulses round the fingertip's rest point
        Engine::UI::RectTransform* topImage = nullptr;
        Engine::UI::RectTransform* downImage = nullptr;
        Engine::UI::RectTransform* leftImage = nullptr;
        Engine::UI::RectTransform* rightImage = nullptr;
    };
    void SetWidgets(Widgets widgets);

    float fadeSpeed = 4;      // = 4 // alpha per second of game time
    float moveSpeed = 1.6f;   // = 1.6 // hand bobs (one way) per second of game time
    float moveReach = 0.01f;  // = 0.01 // the hand's travel, a fraction of the overlay's width, right and down
    float captionTop = 0.80f; // = 0.8 // where the caption of a zone in the lower half hangs from (under the header)
    std::function<float(float)> moveCurve = [](float t) { return t * t * (3 - 2 * t); }; // over 0 to 1

    // Shows the overlay with the caption (none: the caption card hides) over zone.
    void Show(const std::optional<Localization::LocaleString>& caption, const TutorZone& zone);
    void Hide();

    bool Shown() const;
    // The zone shown (valid while Shown()).
    const TutorZone& Zone() const { return zone; }
    // The rectangle left uncovered now.
    HighlightRect Uncovered() const { return rect; }

protected:
    void LateUpdate() override;

private:
    void Layout();
    Engine::Routine Fade(float from, float to);
    Engine::Routine MoveHand();

    Widgets widgets;
    TutorZone zone;
    HighlightRect rect;
    Engine::Vec2 handSign{1, 1}; // the hand's mirroring on x and y
    Engine::RoutineHandle fade, move;
};

} // namespace Pellix::Tutor
