/*
 * Drives the curtain, the pause state and the result screens around a run. Events from the
 * character and the constructor start a single fade-out per run, which also bars pausing; the run
 * controller then opens an offer or result screen, and a restart or resurrection allows pausing
 * again. Pausing stores the time scale and sets it to 0, and resuming eases back to the stored
 * value. InitManager has to come first, because it finds the controller and makes the
 * subscriptions the rest relies on. Widgets are held weakly and looked up at each use.
 */
#include "ui/run/UIManager.h"

#include "app/AudioManager.h"
#include "app/Main.h"

#include "character/Character.h"
#include "character/CharacterMovement.h"
#include "store/LevelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "run/BackgroundArt.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/GameLocationManager.h"
#include "ui/common/BaseButton.h"
#include "ui/run/DangerTextUI.h"
#include "ui/run/GameMenu.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"

#include <algorithm>

namespace Pellix::Game {

namespace {
Engine::Weak<UIManager> instance;
constexpr const char* kComponent = "UIManager";

void SetShown(const Engine::Weak<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

UIManager* UIManager::Instance() { return instance.Get(); }

void UIManager::SetSceneRefs(SceneRefs value) { refs = std::move(value); }

void UIManager::SetRunController(GameHandler* value) { handler = value; }

void UIManager::OnEnable() {
    // The first live manager keeps the slot; one enabled later does not displace it, and OnDestroy
    // clears the slot only for its holder.
    if (!instance.Get()) instance = this;
    // The app going to the background pauses a run in play, like the back key.
    suspendConnection = Engine::AppEvents::OnSuspend.Subscribe([this] { Suspended(true); });
}

void UIManager::OnDisable() { suspendConnection.Disconnect(); }

void UIManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    // Leaving the scene paused must not leave the next scene frozen.
    if (gamePaused) Engine::Time::SetTimeScale(timescaleToPause);
    if (gamePaused && Global::Main::Exists()) Global::Main::Instance().Audio().SetRunPaused(false);
}

void UIManager::InitManager() {
    GameHandler* h = handler.Get();
    // A controller set through SetRunController wins; the live instance is only the fallback.
    if (!h) h = GameHandler::Instance();
    handler = h;
    if (!h) {
        Engine::Log::MissingReference(kComponent, "the run controller (GameHandler)");
    } else {
        if (CharacterSystem::Character* character = h->Character()) {
            // A fall and a death may both be reported for one run. Both lead to CharacterDead, and
            // the second finds the fade already started and changes nothing.
            if (auto* movement = character->Movement()) fallConnection = movement->OnFallEvent.Subscribe([this] { CharacterDead(); });
            deathConnection = character->OnDeath.Subscribe([this] { CharacterDead(); });
        }
        if (Constructor* c = h->PlatformConstructor()) {
            stackConnection = c->OnStackEvent.Subscribe(
                [this](STACK_STATE state, Platforms::Platform* platform) { PlatformStack(state, platform); });
        }
    }
    if (Engine::UI::Button* pause = refs.pauseButton.Get()) {
        pauseClick = pause->OnClick.Subscribe([this] { OnPause(); });
    } else {
        Engine::Log::MissingReference(kComponent, "the pause button");
    }
    if (UI::BaseButton* restart = refs.restartButton.Get()) restartClick = restart->OnClick.Subscribe([this] { RestartButtonClick(); });
    if (!refs.fadeScreen.Get()) Engine::Log::MissingReference(kComponent, "the fade screen");
    if (!refs.gameMenu.Get()) Engine::Log::MissingReference(kComponent, "the pause menu");
    if (!refs.scoreMenu.Get() || !refs.scoreLevelMenu.Get() || !refs.resurrectMenu.Get()) {
        Engine::Log::MissingReference(kComponent, "a result screen or the resurrect offer");
    }
    // Comes after the controller is resolved, since the choice of panels depends on its mode.
    ActivatePanels();
}

void UIManager::ActivatePanels() {
    GameHandler* h = handler.Get();
    const bool level = h && h->IsPlayLevel();
    // Without a controller, or outside a level, this is true and the score and combo panels show.
    // Only a level with isGems set swaps them for the gems panel. The level is read only when
    // level is true, which also guarantees that h is not null.
    const bool scoreMode = !level || !h->CurrentLevel().generalData.isGems;
    SetShown(refs.scorePanel, scoreMode);
    SetShown(refs.comboPanel, scoreMode);
    SetShown(refs.gemsPanel, !scoreMode);
    SetShown(refs.progressBarPanel, level);
}

void UIManager::StartManager() {
    // Fade-in and fade-out write the same curtain alpha, so an older fade-in is stopped before a
    // new one starts.
    StopRoutine(fadeIn);
    fadeIn = StartRoutine(FadeIn(FADE_IN_TIME));
    canPaused = true;
}

void UIManager::ResetManager() {
    // The fade-out of the ended run stays on screen (the curtain is shown at full alpha); only its
    // handle is forgotten, so that the next run's end may fade again.
    fade = {};
    if (UI::DangerTextUI* danger = refs.dangerText.Get()) danger->Reset();
    canPaused = true;
}

void UIManager::CharacterDead() { FadeScreenTime(FADE_DEATH_TIME); }

void UIManager::PlatformStack(STACK_STATE state, Platforms::Platform*) {
    // Other stack states leave the run going; only NONE ends it with a fade.
    if (state == STACK_STATE::NONE) FadeScreenTime(FADE_END_TIME);
}

void UIManager::FadeScreenTime(float time) {
    // The handle stays set after the routine has finished, so a later death or failed stack cannot
    // restart the fade until ResetManager clears it.
    if (!fade.IsNull()) return;
    canPaused = false;
    StopRoutine(fadeIn);
    fade = StartRoutine(FadeOut(time));
}

void UIManager::SetCurtainColor(float r, float g, float b, float a) {
    if (Engine::UI::Image* curtain = refs.fadeScreen.Get()) {
        // A picture left by ShowResultBackdrop would otherwise still be drawn, tinted by the new
        // color.
        curtain->SetSprite(nullptr);
        curtain->SetColor(Engine::Color{r, g, b, a});
    }
}

void UIManager::ShowResultBackdrop() {
    Engine::UI::Image* curtain = refs.fadeScreen.Get();
    if (!curtain) return;
    // FadeIn switches the curtain object off when it ends, so it has to be switched on again here.
    curtain->GetGameObject().SetActive(true);
    // The picture of the place the run ended in, one whole tile as the menus show theirs, under the
    // result card's own shade; a plain light ground when no location is known.
    const GameHandler* h = handler.Get();
    const GameLocationManager* locations = h ? h->LocationManager() : nullptr;
    // CurrentLocation is asked only when the list has entries; otherwise the name stays empty and
    // the plain ground is used.
    const std::string background = locations && !locations->Locations().empty() ? locations->CurrentLocation().background : std::string();
    if (background.empty()) {
        SetCurtainColor(1, 1, 1, 1);
        return;
    }
    curtain->SetSprite(Engine::UI::Sprite::Create(BackgroundArt::Texture(background), {0, 0, 1, 1}, background));
    curtain->SetColor(Engine::Color::White());
}

Engine::Routine UIManager::FadeOut(float time) {
    Engine::UI::Image* curtain = refs.fadeScreen.Get();
    if (!curtain) co_return;
    curtain->GetGameObject().SetActive(true);
    float alpha = 0;
    for (;;) {
        // The curtain can be destroyed while the routine waits for a frame, so the pointer is
        // fetched anew on each pass.
        curtain = refs.fadeScreen.Get();
        if (!curtain) co_return;
        if (alpha >= 1) break;
        alpha += Engine::Time::DeltaTime() / time;
        Engine::Color c = curtain->GetColor();
        c.a = std::min(alpha, 1.0f);
        curtain->SetColor(c);
        co_await Engine::NextFrame{};
    }
}

// The reverse of FadeOut: the current alpha is drawn before it is lowered, so the first frame is
// fully opaque and hides the start of the run. The curtain object is switched off once the alpha
// reaches 0.
Engine::Routine UIManager::FadeIn(float time) {
    Engine::UI::Image* curtain = refs.fadeScreen.Get();
    if (!curtain) co_return;
    curtain->GetGameObject().SetActive(true);
    float alpha = 1;
    for (;;) {
        curtain = refs.fadeScreen.Get();
        if (!curtain) co_return;
        if (alpha <= 0) {
            curtain->GetGameObject().SetActive(false);
            co_return;
        }
        Engine::Color c = curtain->GetColor();
        c.a = alpha;
        curtain->SetColor(c);
        alpha -= Engine::Time::DeltaTime() / time;
        co_await Engine::NextFrame{};
    }
}

void UIManager::Update() {
    // While paused, Escape does nothing here; resuming goes through OnUnpause.
    if (gamePaused) return;
    GameHandler* h = handler.Get();
    if (!replay && Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && h && !h->GameEnd()) OnPause();
}

void UIManager::Suspended(bool paused) {
    GameHandler* h = handler.Get();
    // An advert on screen holds the game still itself and gives the time scale back when it
    // closes: a pause taken now would save its 0 and freeze the run after Continue.
    if (Engine::AdOverlay::AnyShowing() || replay) return;
    // OnPause checks canPaused as well, so a suspend after the fade-out has begun does not pause.
    if (paused && !gamePaused && h && !h->GameEnd()) OnPause();
}

void UIManager::OnPause() {
    // canPaused is false from the start of a fade-out until a restart, reset or resurrection. The
    // gamePaused test keeps a second call from storing the 0 set below as the speed to return to.
    if (!canPaused || gamePaused) return;
    // A pause during the easing after Continue remembers the speed the run was coming back to.
    EndEasing();
    if (Engine::UI::Button* pause = refs.pauseButton.Get()) pause->GetGameObject().SetActive(false);
    if (UI::GameMenu* menu = refs.gameMenu.Get()) menu->GetGameObject().SetActive(true);
    // Has to be stored before the next line overwrites it; OnUnpause, EndEasing and OnDestroy
    // restore from it.
    timescaleToPause = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
    gamePaused = true;
    if (Global::Main::Exists()) Global::Main::Instance().Audio().SetRunPaused(true); // the music steps back
    Engine::Log::Info(kComponent, "screen: pause");
    OnPauseChanged.Invoke(true);
}

void UIManager::OnUnpause() {
    if (!gamePaused) return;
    if (UI::GameMenu* menu = refs.gameMenu.Get()) menu->GetGameObject().SetActive(false);
    if (Engine::UI::Button* pause = refs.pauseButton.Get()) pause->GetGameObject().SetActive(true);
    StopRoutine(easeIn);
    easeIn = {};
    easing = false;
    // A stored 0 means that time already stood still before the pause, so it is put back as it
    // was, with no easing.
    if (timescaleToPause > 0) {
        Engine::Time::SetTimeScale(timescaleToPause * RESUME_START);
        easing = true;
        easeIn = StartRoutine(EaseIn(timescaleToPause));
    } else {
        Engine::Time::SetTimeScale(timescaleToPause);
    }
    gamePaused = false;
    if (Global::Main::Exists()) Global::Main::Instance().Audio().SetRunPaused(false);
    OnPauseChanged.Invoke(false);
}

// Brings the time scale from RESUME_START of target up to target along a squared curve, slow at
// first. With target 1, half a second gives 0.25 + 0.75 * 0.25 = 0.4375, and one second gives 1.
// It counts unscaled time, so the slowed game does not stretch the easing itself.
Engine::Routine UIManager::EaseIn(float target) {
    float t = 0;
    // Remembers the last value in force, so that a change made by other code shows up as a
    // difference after the wait.
    float set = Engine::Time::TimeScale();
    while (t < RESUME_TIME) {
        co_await Engine::NextFrame{};
        // Someone else set the time scale: theirs stands.
        if (Engine::Time::TimeScale() != set) {
            easing = false;
            co_return;
        }
        t += Engine::Time::UnscaledDeltaTime();
        const float k = std::min(t / RESUME_TIME, 1.0f);
        set = target * (RESUME_START + (1.0f - RESUME_START) * k * k);
        Engine::Time::SetTimeScale(set);
    }
    easing = false;
}

// Jumps to the final speed. timescaleToPause still holds the easing's target, because only OnPause
// rewrites it. Without an easing under way the time scale is left alone.
void UIManager::EndEasing() {
    if (!easing) return;
    StopRoutine(easeIn);
    easeIn = {};
    easing = false;
    Engine::Time::SetTimeScale(timescaleToPause);
}

void UIManager::RestartButtonClick() {
    // The restart button sits in the pause menu: the fresh run starts unpaused, at full speed.
    OnUnpause();
    // OnUnpause may just have begun an easing; this cuts it short. It also covers a click while
    // unpaused, when OnUnpause returns at once but an earlier easing may still run.
    EndEasing();
    if (GameHandler* h = handler.Get()) h->RestartLevel();
}

void UIManager::PrintDangerText(std::function<void()> callback) {
    if (UI::DangerTextUI* danger = refs.dangerText.Get()) {
        danger->ShowText(std::move(callback));
        return;
    }
    Engine::Log::MissingReference(kComponent, "the danger text: the stone comes without its warning");
    // Without the widget the callback runs at once, so what depends on it still goes ahead. An
    // empty function is skipped, since calling one throws.
    if (callback) callback();
}

void UIManager::ShowRessurectMenu() {
    Engine::Log::Info(kComponent, "screen: resurrect offer");
    SetShown(refs.headerGame, true);
    if (UI::ResurrectMenu* menu = refs.resurrectMenu.Get()) {
        menu->Show();
    } else {
        // With no offer to show, the run goes straight to its score screen, which hides the header
        // again.
        ShowScoreMenu();
    }
    canPaused = false;
}

void UIManager::ShowScoreMenu() {
    Engine::Log::Info(kComponent, "screen: endless score");
    // The currency header belongs to the resurrect offer; the score card's top stands where it is.
    SetShown(refs.headerGame, false);
    ShowResultBackdrop();
    if (UI::ScoreMenuUI* menu = refs.scoreMenu.Get()) menu->Show();
    canPaused = false;
}

void UIManager::ShowLevelScoreMenu(bool levelComplete) {
    Engine::Log::Info(kComponent, levelComplete ? "screen: level won" : "screen: level lost");
    ShowResultBackdrop();
    if (UI::ScoreLevelMenuUI* menu = refs.scoreLevelMenu.Get()) menu->Show(levelComplete);
    canPaused = false;
}

void UIManager::HideScoreMenu() {
    SetShown(refs.headerGame, false);
    // Either result screen may be the open one, so both are switched off.
    if (UI::ScoreMenuUI* menu = refs.scoreMenu.Get()) menu->GetGameObject().SetActive(false);
    if (UI::ScoreLevelMenuUI* menu = refs.scoreLevelMenu.Get()) menu->GetGameObject().SetActive(false);
    // The curtain turns opaque black before the restart, so the scene is covered while the run is
    // set up; the fade-in of StartManager then uncovers it.
    SetCurtainColor(0, 0, 0, 1);
    if (GameHandler* h = handler.Get()) h->RestartAfterScoreMenu();
    canPaused = true;
}

void UIManager::ApplyResurrect() {
    SetShown(refs.headerGame, false);
    if (UI::ResurrectMenu* menu = refs.resurrectMenu.Get()) menu->Hide();
    // The same run goes on, so this calls RestartResurrect rather than the fresh start used by
    // HideScoreMenu, and the curtain's color is left as it is.
    if (GameHandler* h = handler.Get()) h->RestartResurrect();
    canPaused = true;
}

} // namespace Pellix::Game
