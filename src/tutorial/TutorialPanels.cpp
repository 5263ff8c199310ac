/*
 * Runs the two text panels of the tutorial, a hint line that fades away and a message card closed
 * by its OK button. Each panel is visible while its game object is active, and each keeps the
 * handle of its one running routine so that a new call can stop the old one first. The hint fades
 * on game time, while the card's button waits and grows on real time. Bind has to run before OK
 * can close the card.
 */
#include "tutorial/TutorialPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"

namespace Pellix::Tutor {

// ---- hint -------------------------------------------------------------------

void TutorialHintUI::Show() {
    // Without this stop, an older fade would go on lowering alpha and then hide the hint just
    // shown. Alpha itself is left alone: after a finished fade it is 0, so the caller sets it
    // again.
    StopRoutine(fade);
    fade = {};
    GetGameObject().SetActive(true);
}

float TutorialHintUI::Alpha() const {
    const Engine::UI::CanvasGroup* g = group.Get();
    return g ? g->alpha : 0.0f;
}

void TutorialHintUI::SetAlpha(float alpha) {
    if (auto* g = group.Get()) g->alpha = alpha;
}

void TutorialHintUI::SetText(const std::string& text) {
    if (auto* t = message.Get()) t->SetText(text);
}

std::string TutorialHintUI::Text() const {
    const Engine::UI::Text* t = message.Get();
    return t ? t->GetText() : std::string();
}

bool TutorialHintUI::Shown() const { return GetGameObject().ActiveSelf(); }

void TutorialHintUI::Fade(float fadeTime) {
    StopRoutine(fade);
    // The hint's own object may be hidden already: nothing to fade.
    if (!GetGameObject().ActiveInHierarchy()) return;
    fade = StartRoutine(FadeRoutine(fadeTime));
}

Engine::Routine TutorialHintUI::FadeRoutine(float fadeTime) {
    const float start = Alpha();
    float t = 0;
    // The step is added before drawing, so the last pass has t past fadeTime and lands on alpha 0.
    // From alpha 0.8 with half the time gone, f * f is 0.25 and alpha is 0.6.
    while (t <= fadeTime) {
        t += Engine::Time::DeltaTime();
        const float f = fadeTime > 0 ? Engine::Mathf::Clamp01(t / fadeTime) : 1.0f;
        SetAlpha(Engine::Mathf::Lerp(start, 0.0f, f * f));
        co_await Engine::NextFrame{};
    }
    fade = {};
    GetGameObject().SetActive(false);
}

// ---- info card ----------------------------------------------------------------

void TutorialInfoUI::Bind() {
    if (UI::BaseButton* ok = okButton.Get()) okClick = ok->OnClick.Subscribe([this] { ButtonClicked(); });
}

bool TutorialInfoUI::Shown() const { return GetGameObject().ActiveSelf(); }

void TutorialInfoUI::Show(const Localization::LocaleString& info, std::shared_ptr<const Engine::UI::Sprite> icon) {
    GetGameObject().SetActive(true);
    if (UI::BaseButton* ok = okButton.Get()) ok->GetGameObject().SetActive(false);
    // A second Show restarts the full wait instead of letting the earlier routine reveal OK too
    // soon.
    StopRoutine(buttonRoutine);
    buttonRoutine = StartRoutine(ButtonRoutine(waitButtonTime, 0.5f));
    if (Localization::LocaleText* text = infoText.Get()) {
        text->SetTextLocale(info);
        text->UpdateText();
    }
    const CardLayout& layout = icon ? withIcon : withoutIcon;
    // A layout without a width leaves c null, which skips the placing of the card, OK and the text
    // alike.
    Engine::GameObject* c = layout.size.x > 0 ? card.Get() : nullptr;
    if (c) {
        Engine::UI::RectOf(*c).SetAnchors(layout.anchor, layout.anchor);
        Engine::UI::RectOf(*c).SetSizeDelta(layout.size);
        Engine::UI::RectOf(*c).SetAnchoredPosition(layout.offset);
        if (UI::BaseButton* ok = okButton.Get()) {
            Engine::UI::RectOf(ok->GetGameObject()).SetAnchors(layout.anchor, layout.anchor);
            Engine::UI::RectOf(ok->GetGameObject()).SetAnchoredPosition(layout.okOffset);
        }
    }
    if (Engine::GameObject* t = textObject.Get(); t && c) {
        Engine::UI::RectOf(*t).SetAnchoredPosition(layout.textOffset);
        if (layout.textSize.x > 0) Engine::UI::RectOf(*t).SetSizeDelta(layout.textSize);
        if (auto* words = t->GetComponent<Engine::UI::Text>(); words && layout.fontSize > 0) words->SetFontSize(layout.fontSize);
    }
    if (Engine::UI::Image* image = hintIcon.Get()) {
        // The icon is tested here and for the layout before the move below empties it.
        image->GetGameObject().SetActive(icon != nullptr);
        image->SetSprite(std::move(icon));
    }
}

void TutorialInfoUI::Hide() { GetGameObject().SetActive(false); }

void TutorialInfoUI::ButtonClicked() {
    // Hiding comes first, so a listener of OnClosed may call Show for the next message and have it
    // stay up.
    Hide();
    OnClosed.Invoke();
}

Engine::Routine TutorialInfoUI::ButtonRoutine(float wait, float grow) {
    co_await Engine::WaitForSecondsRealtime{wait};
    UI::BaseButton* ok = okButton.Get();
    if (!ok) co_return;
    Engine::Transform& t = ok->GetGameObject().GetTransform();
    // Scaled to nothing before it is activated, so the button never flashes at full size.
    t.SetLocalScale({0, 0, 1});
    ok->GetGameObject().SetActive(true);
    float time = 0;
    while (time <= grow) {
        time += Engine::Time::UnscaledDeltaTime();
        // Squaring makes the growth start slowly: at 0.25 of 0.5 seconds s is 0.5 and the scale
        // 0.25. grow must be above 0.
        const float s = Engine::Mathf::Clamp01(time / grow);
        t.SetLocalScale({s * s, s * s, 1});
        co_await Engine::NextFrame{};
    }
    t.SetLocalScale({1, 1, 1});
}

} // namespace Pellix::Tutor
