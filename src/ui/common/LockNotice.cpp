/*
 * Paints controls as locked or normal, and answers a press on a locked one with a card of text and
 * a shake. Show puts the card beside the control, notes the control's resting position and starts
 * Run, which drives fade and shake by elapsed real time and ends in Hide. The shaking flag ties
 * the paths together: while it is set the control may be off its place, and whichever of Show,
 * Hide, OnDisable or Run gets there first puts it back.
 */
#include "ui/common/LockNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Pellix::UI {

void LockLook::SetLocked(bool value) {
    locked = value;
    for (const Part& part : parts) {
        if (Engine::UI::Graphic* g = part.graphic.Get()) g->color = value ? part.locked : part.normal;
    }
    if (Engine::GameObject* icon = lockIcon.Get()) icon->SetActive(value);
}

// ---------------------------------------------------------------------------------------------
void LockNotice::SetWidgets(Widgets value) { widgets = value; }

bool LockNotice::Shown() const { return GetGameObject().ActiveSelf(); }

std::string LockNotice::Message() const {
    // The text widget keeps its last line after hiding, so visibility decides what is reported.
    return Shown() && widgets.text ? widgets.text->GetText() : std::string();
}

void LockNotice::Show(const std::string& message, Engine::GameObject* target, bool below) {
    // Must come before controlRest is read again: a second press during a shake would otherwise
    // record a displaced position as the resting one.
    RestoreControl();
    StopAllRoutines();
    GetGameObject().SetActive(true);
    if (widgets.text) widgets.text->SetText(message);
    control = target;
    if (target) {
        // Brings the layout up to date before PlaceBy reads screen bounds.
        Engine::UI::Canvas::ForceUpdateCanvases();
        PlaceBy(*target, below);
        controlRest = Engine::UI::RectOf(*target).AnchoredPosition();
    }
    routine = StartRoutine(Run());
}

void LockNotice::Hide() {
    RestoreControl();
    StopAllRoutines();
    control = nullptr;
    GetGameObject().SetActive(false);
}

void LockNotice::OnDisable() {
    // The routine ends with the object; the control must not stay off its place.
    RestoreControl();
}

void LockNotice::RestoreControl() {
    // Makes repeated calls harmless and keeps a stale controlRest from being written to a control
    // that is not shaking.
    if (!shaking) return;
    shaking = false;
    if (Engine::GameObject* c = control.Get()) Engine::UI::RectOf(*c).SetAnchoredPosition(controlRest);
}

void LockNotice::PlaceBy(Engine::GameObject& target, bool wantBelow) {
    Engine::UI::RectTransform* card = widgets.card;
    const Engine::UI::RectTransform& space = Engine::UI::RectOf(GetGameObject());
    const auto* rect = target.GetComponent<Engine::UI::RectTransform>();
    if (!card || !rect || !rect->Placed() || !space.Placed()) return;
    const Engine::UI::Rect outer = space.ScreenBounds();
    const Engine::UI::Rect inner = rect->ScreenBounds();
    if (outer.width <= 0 || outer.height <= 0) return;
    // Centred across the screen, its bottom edge a gap above the control (its top edge a gap below
    // when asked, or when the control sits in the top third, so the card never runs under the
    // header).
    const float top = (inner.YMax() - outer.y) / outer.height;
    // Both edges are fractions of the notice's own area, used directly as anchors. A control whose
    // top is at 300 of 1000 gives 0.3, and the card's bottom edge sits `gap` above that; a top at
    // 0.7 turns the card below.
    const float bottom = (inner.y - outer.y) / outer.height;
    const bool below = wantBelow || top > 0.66f;
    const float y = below ? bottom : top;
    card->SetAnchors({0.5f, y}, {0.5f, y});
    card->SetPivot({0.5f, below ? 1.0f : 0.0f});
    card->SetAnchoredPosition({0, below ? -gap : gap});
}

Engine::Routine LockNotice::Run() {
    shaking = control.Get() != nullptr;
    for (float t = 0;; t += Engine::Time::UnscaledDeltaTime()) {
        if (widgets.group) {
            // The smaller of the two ramps wins. With the default times alpha is 0.4 at 0.1 s,
            // full from 0.25 s to 1.55 s, and 0.4 again at 1.7 s.
            const float in = std::min(t / fadeTime, 1.0f);
            const float out = std::clamp((showTime - t) / fadeTime, 0.0f, 1.0f);
            widgets.group->SetAlpha(std::min(in, out));
        }
        if (shaking) {
            if (t < shakeTime) {
                if (Engine::GameObject* c = control.Get()) {
                    // The swing decays linearly: halfway through the shake a reach of 14 is down
                    // to 7. At 45 radians a second, 0.4 s holds nearly three swings.
                    const float k = 1.0f - t / shakeTime;
                    Engine::UI::RectOf(*c).SetAnchoredPosition({controlRest.x + shakeReach * k * std::sin(t * 45.0f), controlRest.y});
                }
            } else {
                RestoreControl();
            }
        }
        if (t >= showTime) break;
        co_await Engine::NextFrame{};
    }
    Hide();
}

} // namespace Pellix::UI
