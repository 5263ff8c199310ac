#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialZones.h"

#include <functional>
#include <optional>
#include <vector>

namespace Pellix::Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Pellix::Engine::UI

namespace Pellix::Tutor {

// Darkens the whole screen but one zone: four dim panels around it take every touch outside it and
// four dim corner pieces round the cut-out to the control's own corners, a caption card explains
// it and a small hand bobs on it while a ring pulses round its fingertip. The hand and the caption
// are placed anew at every layout so that they hide neither the control's words and price nor
// anything keepClear names (the screen's title, the header). Lives on the overlay's full-screen
// root; Show and Hide switch that object on and off, so its routines end with Hide. Main thread.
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
        // The corner pieces, each a quarter of a dim square with a round hole, pivot at its outer
        // corner: top left, top right, bottom left, bottom right.
        Engine::UI::RectTransform* corners[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    void SetWidgets(Widgets widgets);

    float fadeSpeed = 4;      // = 4 // alpha per second of game time
    float moveSpeed = 1.6f;   // = 1.6 // hand bobs (one way) per second of game time
    float moveReach = 0.01f;  // = 0.01 // the hand's travel, a fraction of the overlay's width, right and down
    float margin = 0.03f;     // = 0.03 // of the screen's width: what the hand and caption keep from the edges
    float captionWidth = 900; // = 900 // canvas units
    float captionPadding = 56; // = 56 // canvas units the caption card is taller than its text
    // What the hand and the caption must leave visible on the screen shown now (titles, the
    // header, the skip button); each object's letters, or its rectangle when it has none.
    std::function<std::vector<Engine::GameObject*>()> keepClear;
    // What they leave visible where the screen has room for it (the screen's pictures): their
    // rectangles, given up only when no place clears them and keepClear's too.
    std::function<std::vector<Engine::GameObject*>()> keepClearIfRoom;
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
    void LayoutCorners(Engine::Vec2 zoneSize);
    Engine::Routine Fade(float from, float to);
    Engine::Routine MoveHand();

    Widgets widgets;
    TutorZone zone;
    HighlightRect rect;
    Engine::Vec2 handSign{1, 1}; // the hand's mirroring on x and y
    Engine::RoutineHandle fade, move;
};

} // namespace Pellix::Tutor
