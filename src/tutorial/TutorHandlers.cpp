/*
 * Runs the three kinds of level tutorial step, each attached to a platform or to the info panel.
 * Execute subscribes to the event that ends the step and then drives the hint or panel; the event
 * calls the manager's NextHandler. Dispose undoes what Execute left behind: the subscription, the
 * hint, the button highlight or the stopped time. The panels are looked up again at each use and
 * may be null, in which case the step goes on without them.
 */
#include "tutorial/TutorHandlers.h"

#include "character/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platforms/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "tutorial/LevelTutorialManager.h"
#include "tutorial/TutorialPanels.h"
#include "ui/run/ActionButtonUI.h"

#include <cmath>

namespace Pellix::Tutor {

namespace {
constexpr float HINT_FADE_TIME = 0.5f;
}

// ---- tap --------------------------------------------------------------------

TapTutorHandler::TapTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message)
    : tutorManager(&manager), currentPlatform(&platform), hintMessage(std::move(message)) {}

Engine::Routine TapTutorHandler::Execute() {
    if (Platforms::Platform* p = currentPlatform.Get()) {
        // Subscribed before the hint starts, because Hint loops without end and nothing after it
        // would run.
        stacking = p->OnStacking.Subscribe([this](Game::STACK_STATE) { tutorManager->NextHandler(); });
    }
    co_await Hint();
}

// Multiplies two factors: how far the near edge has come on screen, and how well the platform
// lines up with the previous one. The first goes from 0 at 100 pixels above the top of the screen
// to 1 at the top. With width 4, a sideways gap of 1 and the edge 50 pixels above the top, the
// result is 0.5 * 0.75 = 0.375.
float TapTutorHandler::HintAlpha() const {
    const Platforms::Platform* p = currentPlatform.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!p || !camera) return 0;
    Engine::Vec3 nearEdge = p->GetTransform().Position();
    nearEdge.z -= p->Length() * 0.5f;
    const float y = camera->WorldToScreenPoint(nearEdge).y;
    const float v = Engine::Mathf::Clamp01((y - static_cast<float>(camera->PixelHeight())) / 100.0f);
    // Starts as fully out of line, so a platform with no previous one, or with no width, keeps the
    // hint invisible.
    float a = 1;
    if (const Platforms::Platform* prev = p->Prev(); prev && p->Width() > 0) {
        a = Engine::Mathf::Clamp01(std::fabs(prev->GetTransform().Position().x - p->GetTransform().Position().x) / p->Width());
    }
    return (1 - v) * (1 - a);
}

Engine::Routine TapTutorHandler::Hint() {
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) {
        hint->Show();
        hint->SetAlpha(0);
        hint->SetText(hintMessage.Text());
    }
    for (;;) {
        Game::GameHandler* h = Game::GameHandler::Instance();
        Game::Constructor* c = h ? h->PlatformConstructor() : nullptr;
        TutorialHintUI* hint = tutorManager->TutorialHint();
        // The last test matters when the platform is gone: a null selection would otherwise equal
        // the null weak pointer. While another platform is selected the alpha keeps its last
        // value.
        if (hint && c && c->SelectedPlatform() == currentPlatform.Get() && currentPlatform.Get()) hint->SetAlpha(HintAlpha());
        co_await Engine::NextFrame{};
    }
}

void TapTutorHandler::Dispose() {
    // The callback captures this, so it must be cut before the handler goes away.
    stacking.Disconnect();
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) hint->Fade(HINT_FADE_TIME);
}

// ---- action -----------------------------------------------------------------

ActionTutorialHandler::ActionTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform,
                                             Localization::LocaleString message)
    : tutorManager(&manager), currentPlatform(&platform), hintMessage(std::move(message)) {}

// Measures along z only, so sideways or height differences don't count. The limit is strict: a gap
// of 2.5 is close, a gap of exactly 3 is not. A missing character or platform counts as far away.
bool ActionTutorialHandler::CharacterClose() const {
    Game::GameHandler* h = Game::GameHandler::Instance();
    const CharacterSystem::Character* ch = h ? h->Character() : nullptr;
    const Platforms::Platform* p = currentPlatform.Get();
    if (!ch || !p) return false;
    return std::fabs(ch->GetGameObject().GetTransform().Position().z - p->GetTransform().Position().z) < CLOSE_DISTANCE;
}

Engine::Routine ActionTutorialHandler::Execute() {
    if (UI::ActionButtonUI* button = tutorManager->ActionButton()) {
        click = button->OnClick.Subscribe([this](CharacterSystem::CharacterAction) {
            // Distance is tested at the moment of the press, so an early press does not end the
            // step.
            if (CharacterClose()) tutorManager->NextHandler();
        });
    }
    TutorialHintUI* hint = tutorManager->TutorialHint();
    if (hint) {
        hint->Show();
        hint->SetAlpha(0);
        hint->SetText(hintMessage.Text());
    }
    for (;;) {
        if (CharacterClose()) {
            if ((hint = tutorManager->TutorialHint())) hint->SetAlpha(1);
            if (UI::ActionButtonUI* button = tutorManager->ActionButton()) button->HighlightButton();
            // Remembered so that Dispose stops only a highlight this step started. The routine
            // ends here, but the click subscription stays until Dispose.
            highlighted = true;
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void ActionTutorialHandler::Dispose() {
    click.Disconnect();
    if (UI::ActionButtonUI* button = tutorManager->ActionButton(); button && highlighted) button->StopHighlight();
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) hint->Fade(HINT_FADE_TIME);
}

// ---- message ----------------------------------------------------------------

MessageTutorialHandler::MessageTutorialHandler(LevelTutorialManager& manager, Platforms::Platform&, Localization::LocaleString message,
                                               std::shared_ptr<const Engine::UI::Sprite> icon)
    : tutorManager(&manager), localeMessage(std::move(message)), hintIcon(std::move(icon)) {}

// True from the second run on, or once the level has a star. Without a game handler the message is
// skipped too, so the run is not paused.
bool MessageTutorialHandler::MaySkip() const {
    const Game::GameHandler* h = Game::GameHandler::Instance();
    if (!h) return true;
    return h->RunNumber() > 1 || h->LevelData().stars > 0;
}

Engine::Routine MessageTutorialHandler::Execute() {
    if (TutorialInfoUI* info = tutorManager->TutorialInfo()) {
        closed = info->OnClosed.Subscribe([this] { tutorManager->NextHandler(); });
    }
    // Taken before the pause so that Dispose can put back the speed the run had, which need not be
    // 1.
    timeScale = Engine::Time::TimeScale();
    co_await Engine::WaitForSeconds{0.5f};
    TutorialInfoUI* info = tutorManager->TutorialInfo();
    // Checked after the wait, so even a skipped message holds the step for half a second before
    // moving on.
    if (MaySkip() || !info) {
        tutorManager->NextHandler();
        co_return;
    }
    info->Show(localeMessage, hintIcon);
    Engine::Time::SetTimeScale(0);
    paused = true;
}

void MessageTutorialHandler::Dispose() {
    // A skipped step never set paused, so its Dispose leaves the time scale alone. Clearing the
    // flag keeps a second Dispose from writing the old scale again.
    if (paused) Engine::Time::SetTimeScale(timeScale);
    paused = false;
    closed.Disconnect();
    if (TutorialInfoUI* info = tutorManager->TutorialInfo(); info && info->Shown()) info->Hide();
}

} // namespace Pellix::Tutor
