#pragma once

#include "app/LocaleString.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "bridge/StackState.h"
#include "tutorial/ITutorHandler.h"

#include <memory>
#include <string>

namespace Pellix::Engine::UI {
struct Sprite;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Tutor {

class LevelTutorialManager;

// Tap to stack the attached platform: the hint fades in as the sliding platform comes into line
// with the one before it, and the step ends when the platform is stacked, whatever the result.
// A player who has never tapped is waited for: the bridge holds the swinging platform just ahead
// of the character until the first tap, so a first run cannot end before it.
class TapTutorHandler final : public ITutorHandler {
public:
    TapTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message);
    Engine::Routine Execute() override;
    void Dispose() override;
    // The hint's alpha for the platform now (the step's per-frame rule; public for tests).
    float HintAlpha() const;

private:
    Engine::Routine Hint();
    LevelTutorialManager* tutorManager;
    Engine::Weak<Platforms::Platform> currentPlatform;
    Localization::LocaleString hintMessage;
    Engine::Connection stacking;
    bool holding = false;
};

// Press the action button at the attached platform: once the character is within 3 units of it,
// or the button offers the action of an obstacle on it (whichever comes first), the hint shows and
// the button lights; a press then ends the step, and so does the platform leaving the bridge. With a lesson name, the lesson counts as had once the hint shows.
class ActionTutorialHandler final : public ITutorHandler {
public:
    static constexpr float CLOSE_DISTANCE = 3.0f; // world units along the run axis

    ActionTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message,
                          std::string lesson = {});
    Engine::Routine Execute() override;
    void Dispose() override;
    bool CharacterClose() const;
    // The action button shows the action of an obstacle standing on the attached platform.
    bool ButtonOffers() const;

private:
    LevelTutorialManager* tutorManager;
    Engine::Weak<Platforms::Platform> currentPlatform;
    Localization::LocaleString hintMessage;
    std::string lesson;
    Engine::Connection click;
    Engine::Connection returning;
    bool highlighted = false;
};

// A word about the attached platform while it is the swinging one (coins it carries, the boost it
// holds): the hint shows as it starts to swing and the lesson counts as had; stacking the
// platform, or its leaving the bridge, ends the step.
class NoticeTutorHandler final : public ITutorHandler {
public:
    NoticeTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message,
                       std::string lesson);
    Engine::Routine Execute() override;
    void Dispose() override;

private:
    LevelTutorialManager* tutorManager;
    Engine::Weak<Platforms::Platform> currentPlatform;
    Localization::LocaleString hintMessage;
    std::string lesson;
    Engine::Connection stacking;
    Engine::Connection returning;
    bool shown = false;
};

// A message that pauses the run until OK: shown half a second into the step to a player who has
// not read it yet (its lesson: by default the message's own id) at a level never won, skipped
// otherwise. So a lesson a newcomer's first attempt never reached still comes on the next one.
class MessageTutorialHandler final : public ITutorHandler {
public:
    MessageTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message,
                           std::shared_ptr<const Engine::UI::Sprite> icon, std::string lesson = {});
    Engine::Routine Execute() override;
    void Dispose() override;

private:
    bool MaySkip() const;
    LevelTutorialManager* tutorManager;
    Localization::LocaleString localeMessage;
    std::shared_ptr<const Engine::UI::Sprite> hintIcon;
    std::string lesson;
    float timeScale = 1.0f;
    bool paused = false;
    Engine::Connection closed;
};

} // namespace Pellix::Tutor
