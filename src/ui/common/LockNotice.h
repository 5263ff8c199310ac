#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"

#include <string>
#include <vector>

namespace Pellix::Engine::UI {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
} // namespace Pellix::Engine::UI

namespace Pellix::UI {

// How a control that cannot be used now looks: its graphics take their locked colours (a grey
// rim, a grey label) and a padlock shows beside its label. The control keeps taking presses, so
// that a press can say why nothing happens (LockNotice). Main thread.
class LockLook final : public Engine::Component {
public:
    struct Part {
        Engine::Weak<Engine::UI::Graphic> graphic;
        Engine::Color normal;
        Engine::Color locked;
    };
    std::vector<Part> parts;               // editor
    Engine::Weak<Engine::GameObject> lockIcon; // editor: shown while locked; none: no padlock

    void SetLocked(bool value);
    bool Locked() const { return locked; }

private:
    bool locked = false;
};

// Says why a pressed control does nothing: the control gives a short sideways shake and one line
// of its rule ("Collect 60 stars") shows on a small card just above it, then fades after a
// moment. A second press while it shows restarts it with the new line. Lives on a full-screen
// object of the canvas, over the menus; shown while that object is active. Real time: a paused
// game still answers. Main thread.
class LockNotice final : public Engine::Component {
public:
    struct Widgets {
        Engine::UI::RectTransform* card = nullptr; // pivot at its bottom edge
        Engine::UI::Text* text = nullptr;
        Engine::UI::CanvasGroup* group = nullptr; // fades the card
    };
    void SetWidgets(Widgets widgets);

    float showTime = 1.8f;   // = 1.8 // seconds the line stays, fades included
    float fadeTime = 0.25f;  // = 0.25 // seconds of each fade
    float shakeTime = 0.4f;  // = 0.4 // seconds of the control's shake
    float shakeReach = 14;   // = 14 // canvas units of the shake's first swing
    float gap = 18;          // = 18 // canvas units between the control's top and the card

    // Shows message above control (below it when below; nullptr: the card stays where it was)
    // and shakes control.
    void Show(const std::string& message, Engine::GameObject* control, bool below = false);
    void Hide();
    bool Shown() const;
    // The line shown (empty when hidden).
    std::string Message() const;
    // The control of the last Show, while the notice shows.
    Engine::GameObject* Control() const { return control.Get(); }

protected:
    void OnDisable() override;

private:
    Engine::Routine Run();
    void PlaceBy(Engine::GameObject& target, bool below);
    void RestoreControl();

    Widgets widgets;
    Engine::Weak<Engine::GameObject> control;
    Engine::Vec2 controlRest{};
    bool shaking = false;
    Engine::RoutineHandle routine;
};

} // namespace Pellix::UI
