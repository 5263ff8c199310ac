#pragma once

// Plays the scripted tutorial run of the active game scene as a careful player: reads each panel
// (OK once it shows), makes the slide each hint shows, and slides down while a step waits for it
// and its swinging platform is in line. Finds the run's objects by their paths on every call.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace TestSupport {

class TutorialRunPlayer {
public:
    explicit TutorialRunPlayer(std::function<void(int)> step) : step(std::move(step)) {}

    // One decision and the frames it takes. False when no tutorial run is on.
    bool Act() {
        using namespace Pellix;
        Engine::Scene& scene = Engine::SceneManager::ActiveScene();
        Game::GameHandler* handler = Game::GameHandler::Instance();
        Engine::GameObject* runObject = scene.Find("Game/TutorialRun");
        Engine::GameObject* infoObject = scene.Find("Game/UI/TutorialInfo");
        Engine::GameObject* hintObject = scene.Find("Game/UI/TutorialControl");
        auto* manager = runObject ? runObject->GetComponent<Tutor::TutorialManager>() : nullptr;
        auto* info = infoObject ? infoObject->GetComponent<Tutor::TutorialInfoUI>() : nullptr;
        auto* hint = hintObject ? hintObject->GetComponent<Tutor::TutorialControllUI>() : nullptr;
        if (!handler || !manager || !info || !hint || !handler->TutorialLocation()) {
            step(1);
            return false;
        }
        Engine::GameObject* ok = scene.Find("Game/UI/TutorialInfo/OkButton");
        std::string why;
        if (info->Shown() && ok && ok->ActiveSelf()) {
            step(30);
            EXPECT_TRUE(Engine::UI::ClickWidgetAtPath("Game/UI/TutorialInfo/OkButton", why)) << why;
        } else if (hint->Shown()) {
            pausedWithHint.insert(hint->ShowsUp() ? "up" : "down");
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "a slide hint pauses the run";
            Slide(hint->ShowsUp());
        } else if (manager->State() == Tutor::GameTutorState::Input && Engine::Time::TimeScale() > 0 && InLine(*handler)) {
            Slide(false);
        } else {
            step(1);
        }
        if (handler == Game::GameHandler::Instance() && handler->GameEnd()) ++endedFrames;
        return true;
    }

    std::set<std::string> pausedWithHint; // the hints the run paused with: "down", "up"
    int endedFrames = 0;                  // frames the run spent ended (0: never failed)

private:
    void Slide(bool up) {
        Pellix::Engine::Input::SlideGesture(up ? Pellix::Engine::SlideDirection::Up : Pellix::Engine::SlideDirection::Down);
        step(1);
    }
    static bool InLine(Pellix::Game::GameHandler& handler) {
        Pellix::Game::Constructor* c = handler.PlatformConstructor();
        const Pellix::Platforms::Platform* s = c ? c->SelectedPlatform() : nullptr;
        if (!s || !s->Prev() || c->PlatformToStack() > 0) return false;
        const float move = c->HorizontalSpeed() * Pellix::Engine::Time::DeltaTime();
        const float x = s->GetTransform().Position().x + (s->MoveSideRight ? move : -move);
        return std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width() < 0.05f;
    }

    std::function<void(int)> step;
};

} // namespace TestSupport
