#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Pellix::Engine::UI {

// Base of the widgets a finger operates: an interactable switch (combined with the canvas groups
// above) and a colour tint of its target graphic (normal, pressed, disabled).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Color normalColor = Color::White();           // = white
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};   // = (0.78, 0.78, 0.78, 1)
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f}; // = (0.78, 0.78, 0.78, 0.5)

    bool Interactable() const { return interactable_; } // = true
    void SetInteractable(bool value);
    // Interactable, enabled, active and not under a group that switches interaction off.
    bool IsInteractable() const;
    bool Pressed() const { return pressed_; }

    // The graphic tinted by the state; = the Graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // Applies the tint for the current state (the layout pass calls it every frame).
    void RefreshTint();
    // The same for the draw list, which already knows what the lookups would find: whether the
    // groups above allow interaction and the object's own first graphic.
    void RefreshTint(bool groupsAllowInteraction, Graphic* ownGraphic);

protected:
    Selectable() = default;
    void OnDisable() override;

private:
    Weak<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

// A button: OnClick is raised when a finger goes down and up on it (not dragged away) while it is
// interactable, or when the script's "click" presses it.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Raises OnClick when interactable (what a tap does); false when it is not.
    bool Press();
};

} // namespace Pellix::Engine::UI
