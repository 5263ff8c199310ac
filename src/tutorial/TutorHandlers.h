#pragma once

#include "app/LocaleString.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "run/StackState.h"
#include "tutorial/ITutorHandler.h"

#include <memory>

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
};

// Press the action button at the attached platform: once the character is within 3 units of it,
// the hint shows and the button lights; a press there ends the step.
class ActionTutorialHandler final : public ITutorHandler {
public:
    static constexpr float CLOSE_DISTANCE = 3.0f; // world units along the run axis

    ActionTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message);
    Engine::Routine Execute() override;
    void Dispose() override;
    bool CharacterClose() const;

private:
    LevelTutorialManager* tutorManager;
    Engine::Weak<Platforms::Platform> currentPlatform;
    Localization::LocaleString hintMessage;
    Engine::Connection click;
    bool highlighted = false;
};

// A message that pauses the run until OK: shown half a second into the step on the first attempt
// at a level never won, skipped otherwise.
class MessageTutorialHandler final : public ITutorHandler {
public:
    MessageTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message,
                           std::shared_ptr<const Engine::UI::Sprite> icon);
    Engine::Routine Execute() override;
    void Dispose() override;

private:
    bool MaySkip() const;
    LevelTutorialManager* tutorManager;
    Localization::LocaleString localeMessage;
    std::shared_ptr<const Engine::UI::Sprite> hintIcon;
    float timeScale = 1.0f;
    bool paused = false;
    Engine::Connection closed;
};

} // namespace Pellix::Tutor
