#include "ui/run/HudCounters.h"

#include "content/ComboManager.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"

#include <algorithm>
#include <cmath>

namespace Pellix::UI {

std::string FormatOne(const std::string& format, const std::string& value) {
    std::string out = format;
    const size_t at = out.find("{0}");
    if (at == std::string::npos) return out + value;
    return out.replace(at, 3, value);
}

void RunWidget::Start() {
    link.Poll(Name(), [this](Game::GameHandler& handler) { Bind(handler); });
}

void RunWidget::Update() {
    if (!link.Bound()) link.Poll(Name(), [this](Game::GameHandler& handler) { Bind(handler); });
}

// ---- score ------------------------------------------------------------------

void ScoreUI::Awake() {
    scoreText = GetGameObject().GetComponent<Engine::UI::Text>();
    if (auto* t = scoreText.Get()) t->SetText("0");
}

void ScoreUI::Bind(Game::GameHandler& handler) {
    if (Game::ScoreManager* score = handler.Score()) {
        changed = score->OnChanged.Subscribe([this](int value, int) {
            if (auto* t = scoreText.Get()) t->SetText(std::to_string(value));
        });
    }
}

// ---- pulsing counters ---------------------------------------------------------

void PulsingCounterUI::Awake() {
    text = GetGameObject().GetComponent<Engine::UI::Text>();
    if (auto* t = text.Get()) fontNormal = t->FontSize();
    if (!sizeAnimation) sizeAnimation = [](float t) { return 1.0f + 0.35f * std::sin(3.14159265f * std::min(t, 1.0f)); };
}

void PulsingCounterUI::Show(const std::string& value) {
    Engine::UI::Text* t = text.Get();
    if (!t) return;
    t->SetText(value);
    StopRoutine(pulse);
    t->SetFontSize(fontNormal);
    pulse = StartRoutine(Pulse());
}

Engine::Routine PulsingCounterUI::Pulse() {
    float t = 0;
    for (;;) {
        Engine::UI::Text* label = text.Get();
        if (!label) co_return;
        if (t > 1) {
            label->SetFontSize(fontNormal);
            co_return;
        }
        t += animationSpeed * Engine::Time::DeltaTime();
        label->SetFontSize(std::floor(sizeAnimation(t) * fontNormal));
        co_await Engine::NextFrame{};
    }
}

void CoinUI::Awake() {
    PulsingCounterUI::Awake();
    if (auto* t = text.Get()) t->SetText("0");
}

void CoinUI::Bind(Game::GameHandler& handler) {
    if (Game::CoinManager* coins = handler.Coins()) {
        changed = coins->OnChanged.Subscribe([this](int value, int) { Show(std::to_string(value)); });
    }
}

void GemUI::Bind(Game::GameHandler& handler) {
    Game::GemManager* gems = handler.Gems();
    if (!gems) return;
    if (auto* t = text.Get()) t->SetText("0/" + std::to_string(gems->MaxGems()));
    changed = gems->OnChanged.Subscribe(
        [this](int value, int, int maxValue) { Show(std::to_string(value) + "/" + std::to_string(maxValue)); });
}

// ---- combo ------------------------------------------------------------------

void ComboUI::Awake() {
    group = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
    if (auto* g = group.Get()) g->alpha = 0;
}

void ComboUI::Bind(Game::GameHandler& handler) {
    if (Game::ComboManager* combo = handler.Combo()) {
        changed = combo->OnChanged.Subscribe(
            [this](int comboValue, int coinDelta, int scoreDelta) { Changed(comboValue, coinDelta, scoreDelta); });
    }
}

void ComboUI::Changed(int comboValue, int coinDelta, int scoreDelta) {
    if (comboValue <= 0) return;
    // The multiplier reads what the stack paid (the streak capped at the location's top combo):
    // "x5" beside "+5", never a streak of 60 that pays 5.
    const int shown = std::clamp(scoreDelta, 1, comboValue);
    if (auto* t = comboText.Get()) t->SetText(FormatOne(format, std::to_string(shown)));
    if (auto* image = coinImage.Get()) image->GetGameObject().SetActive(coinDelta > 0);
    StopRoutine(fade);
    // A combo starts with the second ideal stack in a row: one alone is no combo yet, and shows
    // nothing (an earlier combo still fading is put out).
    fade = StartRoutine(Fade(comboValue > 1 && shown > 1 ? 1.0f : 0.0f));
}

Engine::Routine ComboUI::Fade(float alpha) {
    for (;;) {
        Engine::UI::CanvasGroup* g = group.Get();
        if (!g) co_return;
        if (alpha <= 0) {
            g->alpha = 0;
            co_return;
        }
        g->alpha = alpha;
        alpha -= Engine::Time::DeltaTime() * timeFadeScale;
        co_await Engine::NextFrame{};
    }
}

// ---- score factor -------------------------------------------------------------

void ScoreFactorUI::Awake() {
    if (!factorText.Get()) factorText = GetGameObject().GetComponent<Engine::UI::Text>();
    if (auto* t = factorText.Get()) t->SetText(FormatOne(format, "1"));
}

void ScoreFactorUI::Bind(Game::GameHandler& handler) {
    if (Game::ComboManager* combo = handler.Combo()) {
        changed = combo->OnChanged.Subscribe([this](int, int, int scoreDelta) {
            if (auto* t = factorText.Get()) t->SetText(FormatOne(format, std::to_string(scoreDelta)));
        });
    }
}

// ---- life -------------------------------------------------------------------

void LifeUI::Awake() {
    lifeImage = GetGameObject().GetComponent<Engine::UI::Image>();
    if (auto* image = lifeImage.Get()) image->SetEnabled(false);
}

void LifeUI::Bind(Game::GameHandler& handler) {
    if (Game::LifeManager* life = handler.Life()) {
        if (auto* image = lifeImage.Get()) image->SetEnabled(life->HasLife());
        changed = life->OnChanged.Subscribe([this](bool hasLife) {
            if (auto* image = lifeImage.Get()) image->SetEnabled(hasLife);
        });
    }
}

} // namespace Pellix::UI
