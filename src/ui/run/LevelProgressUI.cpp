/*
 * Drives the level progress bar from the run's events. Binding in level mode reads the wave count,
 * has the gem markers placed once, and subscribes to stack results and restarts. Each stack result
 * raises a counter whose share of the waves becomes the target of a short slider routine; a
 * restart clears both.
 */
#include "ui/run/LevelProgressUI.h"

#include "store/LevelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "ui/common/Icons.h"

#include <algorithm>

namespace Pellix::UI {

void GemsProgressBar::CreateGems(const Levels::LevelConfig& level) {
    const auto& waves = level.levelData.waves;
    const size_t n = waves.size();
    for (size_t i = 0; i < n; ++i) {
        // A wave with a gem in both fields still gets one marker. Index 5 of 10 waves gives 0.5;
        // the last gives 0.9, so no marker reaches 1.
        if (waves[i].platformContent == Levels::WavePlatformContent::Gem || waves[i].entity == Levels::WaveAddictiveEntity::Gem) {
            CreateGem(static_cast<float>(i) / static_cast<float>(n));
        }
    }
}

void GemsProgressBar::CreateGem(float p) {
    Engine::UI::RectTransform* box = container.Get();
    if (!box) return;
    Engine::GameObject* marker = Engine::GameObject::Create("Gem", &box->GetGameObject().GetTransform());
    // The bar runs from the start of the level on the left to the finish on the right. Before the
    // first layout pass the box's own width is its configured size.
    const float w = box->Placed() ? box->GetRect().width : box->SizeDelta().x;
    // Offsets count from the box's centre: width 800 and p 0.25 give -400 + 200 = -200.
    Engine::UI::RectOf(*marker).Place({0.5f, 0.5f}, {64, 64}, {-w / 2 + w * p, 0});
    auto* image = marker->AddComponent<Engine::UI::Image>(Icons::Sprite(gemPrefab));
    image->raycastTarget = false;
    image->preserveAspect = true;
    ++markers;
}

void LevelProgressUI::Awake() { progressSlider = GetGameObject().GetComponent<Engine::UI::Slider>(); }

void LevelProgressUI::Bind(Game::GameHandler& handler) {
    if (!handler.IsPlayLevel()) return;
    const Levels::LevelConfig& level = handler.CurrentLevel();
    wavesCount = static_cast<int>(level.levelData.waves.size());
    if (GemsProgressBar* bar = gemsBar.Get()) bar->CreateGems(level);
    if (Game::Constructor* c = handler.PlatformConstructor()) {
        stackConnection = c->OnStackEvent.Subscribe([this](Game::STACK_STATE, Platforms::Platform*) {
            ++platformsStacked;
            // The clamp holds the target at 1 if results outnumber waves, and a level without
            // waves avoids dividing by zero.
            Animate(wavesCount > 0 ? Engine::Mathf::Clamp01(static_cast<float>(platformsStacked) / static_cast<float>(wavesCount)) : 0.0f);
        });
    }
    restartConnection = handler.OnRestartGame.Subscribe([this] {
        platformsStacked = 0;
        // Stop the move before zeroing the slider, or its next frame would overwrite the 0.
        StopRoutine(animation);
        animation = {};
        if (auto* s = progressSlider.Get()) s->SetValueWithoutNotify(0);
    });
}

void LevelProgressUI::Animate(float target) {
    StopRoutine(animation);
    // Starting from the displayed value keeps an interrupted move from jumping.
    const float from = progressSlider.Get() ? progressSlider.Get()->Value() : 0.0f;
    animation = StartRoutine(Move(from, target));
}

Engine::Routine LevelProgressUI::Move(float from, float to) {
    const float duration = std::max(animationSpeed, 1e-3f);
    float d = 0;
    while (d <= duration) {
        d += Engine::Time::DeltaTime();
        // The step that passes duration is capped at 1, so the slider ends on the target.
        if (auto* s = progressSlider.Get()) s->SetValueWithoutNotify(from + (to - from) * std::min(d / duration, 1.0f));
        co_await Engine::NextFrame{};
    }
    animation = {};
}

} // namespace Pellix::UI
