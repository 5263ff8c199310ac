// The run's interface: the action button (its logic; the widget that draws it comes with the
// presentation).
#pragma once

#include "character/CharacterAction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "run/InputController.h"
#include "run/RunScreens.h"

#include <map>
#include <string>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::UI {

// Icon sprite per action; must hold all four actions, None with no sprite ("").
using ActionIconsDictionary = std::map<CharacterSystem::CharacterAction, std::string>;

// The run screen's one action button. It shows the head of the input control's action queue once
// that action's origin is within ACTION_ZONE of the character along the run axis, and nothing
// otherwise; a press raises OnClick with the action shown (None too). Changes of the icon pop:
// the icon grows to 1.4 and back over POPUP_TIME and swaps its sprite halfway.
// With nothing to do (no action shown, no highlight, not the tutorial run's up slide) the button
// takes no touches: a tap on its ring stacks as a tap on the open field does.
// Frame contract: the confirmation runs in Update; pop-up and highlight run as routines on it;
// whether the button takes touches is settled in LateUpdate from what the frame shows, so every
// reader of the next frame's touches sees the same answer whatever order they update in.
class ActionButtonUI final : public Engine::Component, public Engine::UI::IRaycastFilter, public Game::IActionButton {
public:
    static constexpr float ACTION_ZONE = 4.0f;   // world units along z
    static constexpr float POPUP_TIME = 0.4f;    // seconds
    static constexpr float POPUP_GROWTH = 0.4f;  // largest extra scale of the pop-up and highlight
    static constexpr float HIGHLIGHT_SPEED = 10; // radians per second

    ActionButtonUI();
    ~ActionButtonUI() override;

    // Raised on every press with CurrentActionData().action.
    Engine::Event<CharacterSystem::CharacterAction> OnClick;
    Engine::Event<CharacterSystem::CharacterAction>& Clicked() override { return OnClick; }

    // Editor values: the icon's object (scaled; shown only with a sprite) and the sprites.
    Engine::Weak<Engine::GameObject> actionIcon;
    ActionIconsDictionary icons = {{CharacterSystem::CharacterAction::None, ""},
                                   {CharacterSystem::CharacterAction::Jump, "Icons/ActionJump"},
                                   {CharacterSystem::CharacterAction::Attack, "Icons/ActionAttack"},
                                   {CharacterSystem::CharacterAction::Defend, "Icons/ActionDefend"}};

    // Called by the input control when it initialises: takes the character from the run, follows
    // input's OnActionsChanged, shows nothing (through a pop-up).
    void Init(Game::InputControl& input) override;
    // At a run's tear-down: highlight and pop-up stopped (scale 1), nothing queued, nothing shown
    // (through a new pop-up).
    void Restart() override;

    // The pulsing highlight (the action tutorial); a running pop-up is stopped first.
    void HighlightButton() override;
    void StopHighlight() override;
    // Stops a running pop-up: scale 1, the sprite of the current action.
    void StopPopUp();

    // The pointer went down on the button.
    void OnPointerDown();

    const Game::ActionData& CurrentActionData() const override { return current; }
    const Game::ActionData& NextActionData() const { return next; }

    // What the drawing shows.
    const std::string& IconSprite() const { return iconSprite; }
    bool IconShown() const override { return iconShown; }
    float IconScale() const { return iconScale; }
    bool Highlighted() const { return !highlight.IsNull(); }

    // A pair is in the zone when its action is None, its origin is gone, or |z(character) - z(origin)|
    // is below ACTION_ZONE.
    bool InZone(const Game::ActionData& data) const;

    // True when a touch at the screen point (pixels, bottom-left origin) would press the button.
    bool Covers(Engine::Vec2 screenPoint) const override;
    // False while the button has nothing to do (see the class note); as of the last frame.
    bool TakesTouches() const override { return takesTouches; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ActionChanged();
    void Show(const Game::ActionData& data);
    void SetScale(float scale);
    void SetSprite(CharacterSystem::CharacterAction action);
    Engine::Routine PopUp(CharacterSystem::CharacterAction action);
    Engine::Routine Highlight();

    Game::ActionData current;
    Game::ActionData next;
    Engine::Weak<Game::InputControl> inputControl;
    Engine::Weak<Engine::GameObject> character;
    Engine::RoutineHandle highlight;
    Engine::RoutineHandle popUp;
    Engine::Connection actionsChanged;
    std::string iconSprite;
    bool iconShown = false;
    float iconScale = 1;
    bool takesTouches = false;
};

} // namespace Pellix::UI
