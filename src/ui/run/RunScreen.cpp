/*
 * Drives the curtain, the score text and the combo text from the run controller. A run start binds
 * the counters once and fades the curtain from opaque to clear; Update polls the controller and
 * fades it back to opaque when the run has ended. Both curtain fades share one routine handle, so
 * starting either stops the other, while the combo fade has its own. Widgets and controller are
 * weak references looked up again at each use, and a vanished one is skipped.
 */
#include "ui/run/RunScreen.h"

#include "content/ComboManager.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"

namespace Pellix::UI {

using Engine::Time;

RunScreen::RunScreen(Engine::Weak<Game::GameHandler> handler, Widgets widgets, std::string comboFormat)
    : handler(std::move(handler)), widgets(std::move(widgets)), comboFormat(std::move(comboFormat)) {
    // The parameter of the same name has already been moved from, so the member is read through
    // this.
    if (Game::GameHandler* h = this->handler.Get()) runStarted = h->OnRunStarted.Subscribe([this] { RunStarted(); });
}

float RunScreen::CurtainAlpha() const {
    const Engine::UI::Image* curtain = widgets.curtain.Get();
    return curtain ? curtain->GetColor().a : 0.0f;
}

bool RunScreen::CurtainShown() const {
    const Engine::UI::Image* curtain = widgets.curtain.Get();
    return curtain && curtain->GetGameObject().ActiveSelf();
}

const std::string& RunScreen::ScoreShown() const {
    static const std::string none;
    const Engine::UI::Text* text = widgets.scoreText.Get();
    return text ? text->GetText() : none;
}

void RunScreen::RunStarted() {
    // The counters exist from the controller's first frame on, which raises the first start.
    Game::GameHandler* h = handler.Get();
    // Later starts skip this block, so restarts keep the subscriptions made at the first one.
    if (h && !countersBound) {
        if (Game::ScoreManager* score = h->Score()) {
            scoreChanged = score->OnChanged.Subscribe([this](int value, int) {
                if (Engine::UI::Text* text = widgets.scoreText.Get()) text->SetText(std::to_string(value));
            });
        }
        if (Game::ComboManager* combo = h->Combo()) {
            comboChanged = combo->OnChanged.Subscribe([this](int value, int, int) { Combo(value); });
        }
        countersBound = true;
        // Writes the current score now instead of leaving the text as it was until the first
        // change.
        if (Engine::UI::Text* text = widgets.scoreText.Get(); text && h->Score()) {
            text->SetText(std::to_string(h->Score()->Score()));
        }
    }
    // Rearms Update for this run's end. GameEnd has to be off by the next Update, or the fade-in
    // is replaced by a fade-out at once.
    endSeen = false;
    StopRoutine(fade);
    fade = StartRoutine(FadeIn(FADE_IN_TIME));
}

void RunScreen::Update() {
    Game::GameHandler* h = handler.Get();
    if (!h || endSeen || !h->GameEnd()) return;
    // Without this flag every later frame of the ended run would restart the fade at alpha 0, and
    // the curtain would never close.
    endSeen = true;
    // A failed stack tumbles for a while, and the finish shows its platform: both fade slower.
    const bool slow = h->LevelCompleted() || h->DeathType() == Game::DeathType::WrongStack;
    StopRoutine(fade);
    fade = StartRoutine(FadeOut(slow ? FADE_END_TIME : FADE_DEATH_TIME));
}

void RunScreen::Combo(int comboValue) {
    if (comboValue <= 0) return; // a broken streak leaves the last display to fade
    if (Engine::UI::Text* text = widgets.comboText.Get()) {
        std::string shown = comboFormat;
        // Only the first marker is replaced: "Combo x{0}" with 3 becomes "Combo x3". A format
        // without the marker is shown unchanged.
        const size_t at = shown.find("{0}");
        if (at != std::string::npos) shown.replace(at, 3, std::to_string(comboValue));
        text->SetText(shown);
    }
    // A new combo during the fade starts again at full alpha; two routines left running would both
    // write the group's alpha.
    StopRoutine(comboFade);
    comboFade = StartRoutine(ComboFade());
}

void RunScreen::SetCurtain(float alpha) {
    Engine::UI::Image* curtain = widgets.curtain.Get();
    if (!curtain) return;
    Engine::Color c = curtain->GetColor();
    // The fades step past their ends, so the value is clamped: 0.02 less a step of 0.05 is stored
    // as 0, not -0.03.
    c.a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    curtain->SetColor(c);
}

Engine::Routine RunScreen::FadeIn(float time) {
    if (Engine::UI::Image* curtain = widgets.curtain.Get()) curtain->GetGameObject().SetActive(true);
    float alpha = 1;
    for (;;) {
        SetCurtain(alpha);
        // Tested after the write, so the last value drawn is the clamped 0. With a time of 0.5 s,
        // a frame of 0.1 s takes off 0.2.
        if (alpha <= 0) break;
        co_await Engine::NextFrame{};
        alpha -= Time::DeltaTime() / time;
    }
    if (Engine::UI::Image* curtain = widgets.curtain.Get()) curtain->GetGameObject().SetActive(false);
}

Engine::Routine RunScreen::FadeOut(float time) {
    if (Engine::UI::Image* curtain = widgets.curtain.Get()) curtain->GetGameObject().SetActive(true);
    // Starts clear whatever alpha an interrupted fade-in had reached. The curtain is left active
    // and opaque at the end, until the next FadeIn.
    float alpha = 0;
    for (;;) {
        SetCurtain(alpha);
        if (alpha >= 1) break;
        co_await Engine::NextFrame{};
        alpha += Time::DeltaTime() / time;
    }
}

Engine::Routine RunScreen::ComboFade() {
    float alpha = 1;
    while (alpha > 0) {
        if (Engine::UI::CanvasGroup* group = widgets.comboGroup.Get()) group->SetAlpha(alpha);
        co_await Engine::NextFrame{};
        alpha -= Time::DeltaTime() / COMBO_FADE_TIME;
    }
    // The loop leaves without writing the value that reached zero, so the last step is written
    // here.
    if (Engine::UI::CanvasGroup* group = widgets.comboGroup.Get()) group->SetAlpha(0);
}

} // namespace Pellix::UI
