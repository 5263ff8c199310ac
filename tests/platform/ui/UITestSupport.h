#pragma once

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

// A runtime with a 540x960 screen and one canvas "UI" (scale 0.5: canvas units are two screen
// pixels) to build widgets on.
class UITest : public EngineTest {
protected:
    UITest() {
        Pellix::Engine::Screen::SetSize(540, 960);
        Pellix::Engine::Input::Reset();
        canvasObject = Make("UI");
        canvas = canvasObject->AddComponent<Pellix::Engine::UI::Canvas>();
    }
    ~UITest() override {
        Pellix::Engine::Input::Reset();
        Pellix::Engine::Screen::SetSize(540, 960);
    }

    // A box of `size` canvas units, anchored and pivoted at `anchor` of its parent, moved by `offset`.
    Pellix::Engine::GameObject* Box(const char* name, Pellix::Engine::Vec2 anchor, Pellix::Engine::Vec2 size,
                                    Pellix::Engine::Vec2 offset = {}, Pellix::Engine::GameObject* parent = nullptr) {
        auto* go = Make(name, &(parent ? parent : canvasObject)->GetTransform());
        go->AddComponent<Pellix::Engine::UI::RectTransform>()->Place(anchor, size, offset);
        return go;
    }
    Pellix::Engine::UI::Button* ButtonBox(const char* name, Pellix::Engine::Vec2 anchor, Pellix::Engine::Vec2 size,
                                          Pellix::Engine::Vec2 offset = {}, Pellix::Engine::GameObject* parent = nullptr) {
        auto* go = Box(name, anchor, size, offset, parent);
        go->AddComponent<Pellix::Engine::UI::Image>();
        return go->AddComponent<Pellix::Engine::UI::Button>();
    }
    // A tap at a screen point: down this frame, up the next.
    void Tap(Pellix::Engine::Vec2 p, int finger = 0) {
        Pellix::Engine::Input::PointerDown(finger, p);
        Step();
        Pellix::Engine::Input::PointerUp(finger, p);
        Step();
    }

    Pellix::Engine::GameObject* canvasObject = nullptr;
    Pellix::Engine::UI::Canvas* canvas = nullptr;
};
