#include "ui/tutorial/TutorialHighlight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Pellix::Tutor {

namespace {

void Span(Engine::UI::RectTransform* panel, Engine::Vec2 min, Engine::Vec2 max) {
    if (!panel) return;
    panel->SetAnchors(min, max);
    panel->SetSizeDelta({0, 0});
    panel->SetAnchoredPosition({0, 0});
}

float PingPong(float t, float length) {
    const float cycle = std::fmod(t, 2 * length);
    return cycle <= length ? cycle : 2 * length - cycle;
}

} // namespace

void TutorialHighlight::SetWidgets(Widgets value) { widgets = value; }

bool TutorialHighlight::Shown() const { return GetGameObject().ActiveSelf(); }

void TutorialHighlight::Show(const std::optional<Localization::LocaleString>& caption, const TutorZone& shown) {
    zone = shown;
    GetGameObject().SetActive(true);
    if (widgets.caption) widgets.caption->SetActive(caption.has_value());
    if (caption && widgets.message) {
        widgets.message->SetTextLocale(*caption);
        widgets.message->UpdateText();
    }
    // The target may have been shown in this very frame: lay it out before measuring it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Layout();
    StopAllRoutines();
    fade = StartRoutine(Fade(0, 1));
    move = StartRoutine(MoveHand());
}

void TutorialHighlight::Hide() {
    StopAllRoutines();
    GetGameObject().SetActive(false);
}

void TutorialHighlight::LateUpdate() {
    // The widget may move (a resized window); the masks follow it.
    Layout();
}

void TutorialHighlight::Layout() {
    zone.Follow(Engine::UI::RectOf(GetGameObject()));
    if (Engine::UI::RectTransform* area = zone.zone.Get()) rect = HighlightRect::FromAnchors(*area);
    const Engine::Vec2 min = rect.min, max = rect.max;
    Span(widgets.topImage, {0, max.y}, {1, 1});
    Span(widgets.downImage, {0, 0}, {1, min.y});
    Span(widgets.leftImage, {0, min.y}, {min.x, max.y});
    Span(widgets.rightImage, {max.x, min.y}, {1, max.y});

    const Engine::UI::RectTransform* rest = zone.handPosition.Get();
    const Engine::Vec2 point = rest ? rest->AnchorMin() : Engine::Vec2{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    // The hand hangs below and right of its fingertip; near the right edge it is mirrored, near the
    // bottom it points down from above, so it stays on screen and clear of the skip button.
    handSign = {point.x > 0.75f ? -1.0f : 1.0f, point.y < 0.25f ? -1.0f : 1.0f};
    if (widgets.hand) {
        widgets.hand->SetAnchors(point, point);
        widgets.hand->GetGameObject().GetTransform().SetLocalScale({handSign.x, handSign.y, 1});
    }
    if (widgets.ring) widgets.ring->SetAnchors(point, point);
    if (widgets.caption) {
        // A zone in the lower half (every button a thumb presses) gets its caption at the top, under
        // the header, where it hides neither the zone nor what the player weighs just above it (a
        // price, a card); a zone in the upper half gets it below, clear of the hand.
        Engine::UI::RectTransform& card = Engine::UI::RectOf(*widgets.caption);
        const bool lower = (min.y + max.y) * 0.5f < 0.5f;
        const float y = lower ? captionTop : min.y;
        card.SetAnchors({0.5f, y}, {0.5f, y});
        card.SetPivot({0.5f, 1.0f});
        const float handRoom = 150; // where the hand reaches out of the zone
        card.SetAnchoredPosition({0, lower ? 0.0f : -handRoom});
    }
}

Engine::Routine TutorialHighlight::Fade(float from, float to) {
    for (float t = 0;; t += Engine::Time::DeltaTime() * fadeSpeed) {
        if (widgets.group) widgets.group->SetAlpha(from + (to - from) * std::fmin(t, 1.0f));
        if (t > 1) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine TutorialHighlight::MoveHand() {
    Engine::UI::RectTransform& space = Engine::UI::RectOf(GetGameObject());
    for (float t = 0;; t += Engine::Time::DeltaTime() * moveSpeed) {
        const float reach = space.Size().x * moveReach;
        const float k = moveCurve ? moveCurve(PingPong(t, 1)) : PingPong(t, 1);
        if (widgets.hand) widgets.hand->SetAnchoredPosition({handSign.x * reach * k, -handSign.y * reach * k});
        if (widgets.ring) {
            const float scale = 1.0f + 0.18f * k;
            widgets.ring->GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Pellix::Tutor
