/*
 * Moves two widgets side by side with one routine, which reads the shared first, second and end on
 * every frame. Scroll sets these and the starting positions before it starts the routine. A slide
 * ends either in the routine itself or in Finish, which jumps to the same final state.
 */
#include "ui/common/ScrollRegion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Pellix::UI {

void ScrollRegion::Scroll(Engine::GameObject& firstWidget, Engine::GameObject& secondWidget, bool scrollLeft) {
    // Two slides moving the same widgets would fight over them: the older one ends where it would.
    if (isScrolling) Finish();
    isScrolling = true;
    const float d = scrollLeft ? -1.0f : 1.0f;
    const float s = d * elements_space;
    // With scrollLeft and a spacing of 500, s is -500 and end is 500: the second widget enters
    // from -500 while the first leaves towards 500.
    end = -s;
    first = &firstWidget;
    second = &secondWidget;
    firstWidget.SetActive(true);
    secondWidget.SetActive(true);
    firstWidget.GetTransform().SetLocalPosition(Engine::Vec3::Zero());
    secondWidget.GetTransform().SetLocalPosition(Engine::Vec3{s, 0, 0});
    routine = StartRoutine(Slide(s));
}

void ScrollRegion::OnDisable() {
    if (isScrolling) Finish();
}

// Leaves what a completed slide leaves: the first widget at end and hidden, the second at 0.
// Either widget may have been destroyed meanwhile, so both are looked up again.
void ScrollRegion::Finish() {
    StopRoutine(routine);
    if (Engine::GameObject* f = first.Get()) {
        f->GetTransform().SetLocalPosition(Engine::Vec3{end, 0, 0});
        f->SetActive(false);
    }
    if (Engine::GameObject* s = second.Get()) s->GetTransform().SetLocalPosition(Engine::Vec3::Zero());
    isScrolling = false;
}

Engine::Routine ScrollRegion::Slide(float start) {
    float t = 0;
    for (;;) {
        t += Engine::Time::DeltaTime() * scrollSpeed;
        // Capped at 1 so that a long frame can't carry the widgets past their ends.
        const float k = t < 1 ? t : 1;
        if (Engine::GameObject* f = first.Get()) f->GetTransform().SetLocalPosition(Engine::Vec3{end * k, 0, 0});
        if (Engine::GameObject* s = second.Get()) s->GetTransform().SetLocalPosition(Engine::Vec3{start * (1 - k), 0, 0});
        co_await Engine::NextFrame{};
        // Tested after the wait, so the final positions stay up for a frame before the first
        // widget is hidden.
        if (t > 1) {
            if (Engine::GameObject* f = first.Get()) f->SetActive(false);
            isScrolling = false;
            co_return;
        }
    }
}

} // namespace Pellix::UI
