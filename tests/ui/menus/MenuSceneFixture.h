#pragma once

#include "app/AppTestSupport.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/ui/UI.h"
#include "scenes/MenuScene.h"
#include "store/GameStore.h"
#include "ui/menus/LocationMenu.h"
#include "ui/menus/MenuTransfer.h"

#include <string>
#include <vector>

// The real menu scene on a real profile folder: widgets are pressed by their paths as the input
// script and the bot press them.
class MenuSceneTest : public AppTest {
protected:
    MenuSceneTest() { Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene); }
    ~MenuSceneTest() override {
        Pellix::Scenes::SetMenuCheats(false);
        Pellix::Engine::Device::Instance().ClearQuitRequest();
    }

    Pellix::Global::GameStore& Store() { return Pellix::Global::Main::Instance().Store(); }

    // Opens the menu scene (making the service root on first use) and runs one frame.
    void OpenMenu() {
        // A player on the menu has accepted the privacy notice (else the next start would take the
        // device's language again).
        if (!Store().IsPlayed().Value()) {
            Store().IsPlayed().SetValue(true);
            Store().Save();
        }
        // The menus as a player who is through the tutorial meets them (its overlay would take the
        // touches); tests of the tutorial keep the phase they set.
        if (tutorialOver && Store().TutorPhase().Value() != Pellix::Tutor::TutorialPhase::End) {
            Store().TutorPhase().SetValue(Pellix::Tutor::TutorialPhase::End);
            Store().Save();
        }
        Rt().LoadSceneNow("Menu");
        Rt().Step();
    }
    // A new app run on the same profile, back on the menu scene.
    void RestartOnMenu() {
        Restart();
        Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene);
        OpenMenu();
    }

    Pellix::Engine::GameObject* Find(const std::string& path) {
        return Pellix::Engine::SceneManager::ActiveScene().Find(path);
    }
    bool Click(const std::string& path) {
        std::string error;
        const bool pressed = Pellix::Engine::UI::ClickWidgetAtPath(path, error);
        lastError = error;
        return pressed;
    }
    // The text shown by the text widget at path (the empty text when there is none).
    std::string TextAt(const std::string& path) {
        Pellix::Engine::GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<Pellix::Engine::UI::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }
    bool Shown(const std::string& path) {
        Pellix::Engine::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    void Escape() {
        Pellix::Engine::Input::KeyPress(Pellix::Engine::KeyCode::Escape);
        Rt().Step();
    }
    Pellix::UI::Menus::MenuTransfer& Transfer() {
        return *Find("Menu")->GetComponent<Pellix::UI::Menus::MenuTransfer>();
    }
    Pellix::UI::Menus::LocationMenu& Locations() {
        return *Find("Menu/LocationMenu")->GetComponent<Pellix::UI::Menus::LocationMenu>();
    }
    // Lets a card slide end.
    void Settle() { Rt().Step(45); }

    // The names and parameters of the game's events in the analytics file so far.
    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : AnalyticsLines()) {
            if (line.value("service", "") == "events") out.push_back(line);
        }
        return out;
    }
    std::vector<nlohmann::json> EventsNamed(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& e : Events()) {
            if (e.value("name", "") == name) out.push_back(e);
        }
        return out;
    }

    std::string lastError;
    bool tutorialOver = true; // OpenMenu ends the tutorial first
};
