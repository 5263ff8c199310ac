// The action button as the player sees it: a round face showing the icon of the action its
// ActionButtonUI offers (drawn by Icons), popping and pulsing with its scale, and the touch
// receiver that turns a finger going down on it into the button's press.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

#include <map>
#include <string>

namespace Pellix::UI {

class ActionButtonUI;

// On the button's object, next to ActionButtonUI and the Image that takes the touches.
class ActionButtonView final : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    // icon: the Image the action's sprite goes to (ActionButtonUI shows, hides and scales it).
    ActionButtonView(Engine::Weak<ActionButtonUI> button, Engine::Weak<Engine::UI::Image> icon)
        : button(std::move(button)), icon(std::move(icon)) {}

    // The look beside the icon: the ring shows only while an action is offered (it keeps taking
    // touches when hidden: only its colour fades), and the action's word sits over the ring, so
    // each action reads by shape and by name. Either may be absent.
    void SetLook(Engine::Weak<Engine::UI::Image> ringImage, Engine::Weak<Engine::UI::Text> wordText, std::map<std::string, std::string> spriteWords) {
        ring = std::move(ringImage);
        word = std::move(wordText);
        words = std::move(spriteWords);
    }

    // The tutorial run is played by slides: there the button shows nothing at all (it still
    // takes touches), so its icons never contradict the slide hints.
    void SetHidden(bool value) { hidden = value; }
    bool Hidden() const { return hidden; }

    void OnPointerDown(const Engine::UI::PointerEventData& data) override;

protected:
    // After ActionButtonUI's update and routines: the sprite follows IconSprite().
    void LateUpdate() override;

private:
    Engine::Weak<ActionButtonUI> button;
    Engine::Weak<Engine::UI::Image> icon;
    Engine::Weak<Engine::UI::Image> ring;
    Engine::Weak<Engine::UI::Text> word;
    std::map<std::string, std::string> words; // sprite name -> the action's word
    std::string shownSprite;
    float ringAlpha = 0;
    bool hidden = false;
};

} // namespace Pellix::UI
