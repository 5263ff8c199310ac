/*
 * Feeds the run's counters from the game handler's managers. Each widget polls for the handler
 * from Start and Update until its link is bound, then Bind subscribes it to its manager, and later
 * changes arrive as events. Coins take a longer path: pick-up positions and the new total are
 * collected during the frame, and LateUpdate launches the flying images, moves them and shows only
 * the coins that have landed. Text pulses and combo fades run as routines, restarted by each new
 * value.
 */
#include "ui/run/HudCounters.h"

#include "character/CoinGraphics.h"
#include "content/ComboManager.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"

#include <algorithm>
#include <cmath>

namespace Pellix::UI {

// Replaces the first "{0}" only: "x{0}" with "5" gives "x5". A format without the placeholder gets
// the value appended, so "x" also gives "x5".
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
    // Polling stops once the link is bound, so Bind is not repeated every frame.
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
    // The default curve gives 1 at the start, 1.35 at t = 0.5 and 1 at the end. Capping t at 1
    // keeps an overshooting last step from pushing the sine below zero and shrinking the text.
    if (!sizeAnimation) sizeAnimation = [](float t) { return 1.0f + 0.35f * std::sin(3.14159265f * std::min(t, 1.0f)); };
}

void PulsingCounterUI::Show(const std::string& value) {
    Engine::UI::Text* t = text.Get();
    if (!t) return;
    t->SetText(value);
    // The running pulse is stopped and the size reset before a new one starts, so two pulses never
    // fight over the font size.
    StopRoutine(pulse);
    t->SetFontSize(fontNormal);
    pulse = StartRoutine(Pulse());
}

Engine::Routine PulsingCounterUI::Pulse() {
    float t = 0;
    for (;;) {
        Engine::UI::Text* label = text.Get();
        if (!label) co_return;
        // Tested before t advances, so the pulse ends on the exact normal size and not on the
        // curve's last rounded value.
        if (t > 1) {
            label->SetFontSize(fontNormal);
            co_return;
        }
        t += animationSpeed * Engine::Time::DeltaTime();
        // Rounded down to a whole size: a normal size of 50 at the 1.35 peak gives 67.
        label->SetFontSize(std::floor(sizeAnimation(t) * fontNormal));
        co_await Engine::NextFrame{};
    }
}

void CoinUI::Awake() {
    // The base call finds the text and its normal size, which the next line and every pulse rely
    // on.
    PulsingCounterUI::Awake();
    if (auto* t = text.Get()) t->SetText("0");
    collected = PlatformContent::CoinGraphics::Collected().Subscribe([this](Engine::Vec3 world) {
        // Only queued here; LateUpdate launches them. Positions beyond MAX_FLIGHTS are dropped,
        // but those coins still count through total.
        if (pendingCount < MAX_FLIGHTS) pending[static_cast<size_t>(pendingCount++)] = world;
    });
}

void CoinUI::OnDestroy() {
    changed.Disconnect();
    collected.Disconnect();
}

void CoinUI::Bind(Game::GameHandler& handler) {
    if (Game::CoinManager* coins = handler.Coins()) {
        changed = coins->OnChanged.Subscribe([this](int value, int delta) {
            // Stored for gains and losses alike, since LateUpdate compares it with shown.
            total = value;
            if (delta > 0) return; // shown in LateUpdate, once this frame's coins have taken off
            // A new run (or coins taken back): no coin is left in the air.
            CancelFlights();
            // Matching shown to total keeps LateUpdate from pulsing the counter for a reset.
            shown = value;
            if (auto* t = text.Get()) t->SetText(std::to_string(value));
        });
    }
}

void CoinUI::CancelFlights() {
    for (size_t i = 0; i < flights.size(); ++i) {
        // A negative t marks a free slot; 0 to 1 is the progress of a flight.
        flights[i].t = -1;
        if (i < flyers.size()) {
            if (auto* image = flyers[i].Get()) image->GetGameObject().SetActive(false);
        }
    }
    inFlight = 0;
    pendingCount = 0;
}

void CoinUI::Launch(Engine::Vec3 world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::UI::RectTransform* area = flightArea.Get();
    // A coin that cannot fly leaves inFlight alone, so the counter includes it in the same frame.
    if (!camera || !area || !target.Get()) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
    // Only a coin the player can see flies: one behind the camera or off the screen just counts.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(camera->PixelWidth()) ||
        screen.y > static_cast<float>(camera->PixelHeight())) {
        return;
    }
    for (size_t i = 0; i < flights.size() && i < flyers.size(); ++i) {
        Engine::UI::Image* image = flyers[i].Get();
        // Takes the first free slot with a live image. If there is none, the loop ends without a
        // launch and the coin counts at once.
        if (!image || flights[i].t >= 0) continue;
        flights[i].t = 0;
        flights[i].from = area->ScreenToLocal({screen.x, screen.y});
        Engine::UI::RectOf(image->GetGameObject()).SetAnchoredPosition(flights[i].from);
        image->GetGameObject().SetActive(true);
        ++inFlight;
        return;
    }
}

void CoinUI::Land(size_t index) {
    flights[index].t = -1;
    if (auto* image = flyers[index].Get()) image->GetGameObject().SetActive(false);
    inFlight = std::max(0, inFlight - 1);
}

void CoinUI::LateUpdate() {
    // Launched before landed is worked out below; otherwise the counter would show these coins
    // before they took off.
    for (int i = 0; i < pendingCount; ++i) Launch(pending[static_cast<size_t>(i)]);
    pendingCount = 0;
    if (inFlight == 0 && shown == total) return;
    Engine::UI::RectTransform* area = flightArea.Get();
    Engine::UI::RectTransform* goal = target.Get();
    // Worked out anew each frame, so the flights still end on the counter if it moves.
    const Engine::Vec2 to = area && goal ? area->ScreenToLocal(goal->ScreenBounds().Center()) : Engine::Vec2{};
    for (size_t i = 0; i < flights.size() && i < flyers.size(); ++i) {
        Flight& f = flights[i];
        if (f.t < 0) continue;
        Engine::UI::Image* image = flyers[i].Get();
        f.t += Engine::Time::DeltaTime() / FLIGHT_TIME;
        // A flight whose image, area or goal is gone lands early, so inFlight drops and the
        // counter is not held back.
        if (!image || !area || !goal || f.t >= 1) {
            Land(i);
            continue;
        }
        // Up and over to the counter along a curve, speeding up as it nears it, shrinking a little.
        const float s = f.t * f.t * (3 - 2 * f.t);
        // The control point of a quadratic curve: 15% of the way across and 120 units above the
        // higher end, so the coin rises first and then crosses.
        const Engine::Vec2 bend{f.from.x + (to.x - f.from.x) * 0.15f, std::max(f.from.y, to.y) + 120.0f};
        const float u = 1 - s;
        const Engine::Vec2 at{u * u * f.from.x + 2 * u * s * bend.x + s * s * to.x, u * u * f.from.y + 2 * u * s * bend.y + s * s * to.y};
        Engine::UI::RectTransform& rect = Engine::UI::RectOf(image->GetGameObject());
        rect.SetAnchoredPosition(at);
        // Shrinks from 105.8 at take-off to 73.6 at the counter.
        const float size = 92.0f * (1.15f - 0.35f * s);
        rect.SetSizeDelta({size, size});
    }
    // The counter shows the coins that have landed.
    const int landed = std::max(0, total - inFlight);
    if (landed != shown) {
        shown = landed;
        Show(std::to_string(landed));
    }
}

void GemUI::Bind(Game::GameHandler& handler) {
    Game::GemManager* gems = handler.Gems();
    if (!gems) return;
    // Written straight to the text, so the starting value appears without a pulse.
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
    // Also keeps the clamp below valid, since its upper bound must not be less than 1.
    if (comboValue <= 0) return;
    // The multiplier reads what the stack paid (the streak capped at the location's top combo):
    // "x5" beside "+5", never a streak of 60 that pays 5.
    const int shown = std::clamp(scoreDelta, 1, comboValue);
    if (auto* t = comboText.Get()) t->SetText(FormatOne(format, std::to_string(shown)));
    if (auto* image = coinImage.Get()) image->GetGameObject().SetActive(coinDelta > 0);
    // The old fade must end first, or both routines would write the group's alpha.
    StopRoutine(fade);
    // A combo starts with the second ideal stack in a row: one alone is no combo yet, and shows
    // nothing (an earlier combo still fading is put out).
    fade = StartRoutine(Fade(comboValue > 1 && shown > 1 ? 1.0f : 0.0f));
}

// Lowers the alpha by timeFadeScale per second and finishes at exactly 0. Called with 0 it hides
// the group at once. The group is fetched again each frame because it may be gone after the wait.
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
    // A text assigned beforehand is kept; the object's own text is the fallback.
    if (!factorText.Get()) factorText = GetGameObject().GetComponent<Engine::UI::Text>();
    if (auto* t = factorText.Get()) t->SetText(FormatOne(format, "1"));
}

void ScoreFactorUI::Bind(Game::GameHandler& handler) {
    if (Game::ComboManager* combo = handler.Combo()) {
        changed = combo->OnChanged.Subscribe([this](int, int, int scoreDelta) {
            // Shows the paid score as it comes, without the clamp ComboUI applies.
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
        // Reads the present state first, because the event reports only later changes.
        if (auto* image = lifeImage.Get()) image->SetEnabled(life->HasLife());
        changed = life->OnChanged.Subscribe([this](bool hasLife) {
            if (auto* image = lifeImage.Get()) image->SetEnabled(hasLife);
        });
    }
}

} // namespace Pellix::UI
