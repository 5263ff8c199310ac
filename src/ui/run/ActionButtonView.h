// The action button as the player sees it: a round face showing the icon of the action its
// ActionButtonUI offers (drawn by Icons), popping and pulsing with its scale, and the touch
// receiver that turns a finger going down on it into the button's press.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

#include <string>

namespace Pellix::UI {

class ActionButtonUI;

// On the button's object, next to ActionButtonUI and the Image that takes the touches.
class ActionButtonView final : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    // icon: the Image the action's sprite goes to (ActionButtonUI shows, hides and scales it).
    ActionButtonView(Engine::Weak<ActionButtonUI> button, Engine::Weak<Engine::UI::Image> icon)
        : button(std::move(button)), icon(std::move(icon)) {}

    void OnPointerDown(const Engine::UI::PointerEventData& data) override;
    // The sprite name on the icon now ("" before any action).
    const std::string& ShownSprite() const { return shownSprite; }

protected:
    // After ActionButtonUI's update and routines: the sprite follows IconSprite().
    void LateUpdate() override;

private:
    Engine::Weak<ActionButtonUI> button;
    Engine::Weak<Engine::UI::Image> icon;
    std::string shownSprite;
};

} // namespace Pellix::UI
