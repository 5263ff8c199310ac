#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

#include <functional>

namespace Pellix::Engine::UI {
class CanvasGroup;
}

namespace Pellix::UI {

// The blinking warning before a stone: three blinks (fade in, fade out, 1 / fadeTimeScale
// seconds each way), then the callback once. A new warning while one blinks ends the earlier one
// (its callback runs then) and blinks anew. Reset stops it and the callback never runs.
class DangerTextUI final : public Engine::Component {
public:
    static constexpr int REPEAT = 3;

    Engine::Weak<Engine::UI::CanvasGroup> group; // editor; alpha 0 while silent
    float fadeTimeScale = 1.0f;                  // = 1 // alpha gained or lost per second

    void ShowText(std::function<void()> callback);
    void Reset();
    bool Showing() const;

private:
    Engine::Routine Blink();
    void SetAlpha(float alpha);

    std::function<void()> callback;
    Engine::RoutineHandle blink;
};

} // namespace Pellix::UI
