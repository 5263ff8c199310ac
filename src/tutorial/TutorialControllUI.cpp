/*
 * Lights a row of arrows with a moving colour wave: Show picks the direction and restarts the
 * wave, Update advances its phase, and Paint gives the arrows of that direction their colours.
 */
#include "tutorial/TutorialControllUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UI.h"

namespace Pellix::Tutor {

void TutorialControllUI::Show(bool up) {
    isUp = up;
    t = 0;
    running = true;
    GetGameObject().SetActive(true);
    if (Engine::GameObject* u = upParent.Get()) u->SetActive(isUp);
    if (Engine::GameObject* d = downParent.Get()) d->SetActive(!isUp);
    // Painted at once, so the arrows do not appear with colours left from an earlier showing.
    Paint();
}

void TutorialControllUI::Hide() {
    running = false;
    GetGameObject().SetActive(false);
}

bool TutorialControllUI::Shown() const { return GetGameObject().ActiveInHierarchy(); }

Engine::Color TutorialControllUI::ArrowColor(size_t index) const {
    // The wave runs away from the bridge: up the screen for an up slide, down it for a down slide.
    const float shift = offset * static_cast<float>(index) * (isUp ? 1.0f : -1.0f);
    // PingPong folds the phase back at 1: with t 0.9, arrow 1 of the up row is at 1.12, which
    // becomes 0.88.
    const float phase = Engine::Mathf::PingPong(t + shift, 1.0f);
    return Engine::Color::Lerp(arrowColorFrom, arrowColorTo, animationCurve ? animationCurve(phase) : phase);
}

void TutorialControllUI::Paint() {
    const std::vector<Engine::Weak<Engine::UI::Image>>& arrows = isUp ? upArrows : downArrows;
    for (size_t i = 0; i < arrows.size(); ++i) {
        if (Engine::UI::Image* image = arrows[i].Get()) image->color = ArrowColor(i);
    }
}

void TutorialControllUI::Update() {
    if (!running) return;
    t += Engine::Time::UnscaledDeltaTime() * speed;
    Paint();
}

} // namespace Pellix::Tutor
