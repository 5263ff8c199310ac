#include "ui/run/DangerTextUI.h"

#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/ui/Canvas.h"

namespace Pellix::UI {

void DangerTextUI::SetAlpha(float alpha) {
    if (auto* g = group.Get()) g->alpha = alpha;
}

bool DangerTextUI::Showing() const { return Engine::RoutineScheduler::Instance().Running(blink); }

void DangerTextUI::ShowText(std::function<void()> value) {
    // A second warning while one blinks restarts it. The first warning ends there: its callback
    // runs at once (its stone rolls now), so no stone is left waiting for a warning that never ends.
    StopRoutine(blink);
    blink = {};
    std::function<void()> earlier = std::move(callback);
    callback = std::move(value);
    if (earlier) earlier();
    blink = StartRoutine(Blink());
}

void DangerTextUI::Reset() {
    if (!blink.IsNull()) {
        StopRoutine(blink);
        blink = {};
        SetAlpha(0);
    }
    callback = nullptr;
}

Engine::Routine DangerTextUI::Blink() {
    for (int i = 0; i < REPEAT; ++i) {
        SetAlpha(0);
        float alpha = 0;
        while (alpha < 1) {
            SetAlpha(alpha);
            alpha += Engine::Time::DeltaTime() * fadeTimeScale;
            co_await Engine::NextFrame{};
        }
        while (alpha > 0) {
            SetAlpha(alpha);
            alpha -= Engine::Time::DeltaTime() * fadeTimeScale;
            co_await Engine::NextFrame{};
        }
    }
    SetAlpha(0);
    // The callback is moved out and the handle cleared before the call, so done can itself call
    // ShowText without its new callback and handle being wiped afterwards.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    blink = {};
    if (done) done();
}

} // namespace Pellix::UI
