/*
 * Runs the separate steps of an in-level tutorial as coroutines. Execute first subscribes to the
 * events that end its step, then waits, by the frame or for a fixed delay, until the hint or panel
 * is due. A routine that returns does not end the step: that takes a call to the manager's
 * NextHandler, made by an event or by a skipped message, so the subscriptions are kept in members
 * that outlive the routine. Dispose drops them and undoes what Execute changed, guided by flags
 * such as holding, highlighted, shown and paused.
 */
#include "tutorial/TutorHandlers.h"

#include "character/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/RunScreens.h"
#include "tutorial/LevelTutorialManager.h"
#include "tutorial/Lessons.h"
#include "tutorial/TutorialPanels.h"

#include <cmath>

namespace Pellix::Tutor {

namespace {
constexpr float HINT_FADE_TIME = 0.5f;
}

// ---- tap --------------------------------------------------------------------

TapTutorHandler::TapTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message)
    : tutorManager(&manager), currentPlatform(&platform), hintMessage(std::move(message)) {}

// The lesson is given only for a stack state other than NONE, while NextHandler follows any state.
// A player who let the platform go by is therefore still held for on a later tap step.
Engine::Routine TapTutorHandler::Execute() {
    if (Platforms::Platform* p = currentPlatform.Get()) {
        stacking = p->OnStacking.Subscribe([this](Game::STACK_STATE state) {
            if (state != Game::STACK_STATE::NONE) Lessons::Give(Lessons::FIRST_TAP);
            tutorManager->NextHandler();
        });
    }
    if (!Lessons::Given(Lessons::FIRST_TAP)) {
        Game::GameHandler* h = Game::GameHandler::Instance();
        if (Game::Constructor* c = h ? h->PlatformConstructor() : nullptr) {
            // The hold is noted in holding so that Dispose releases only a hold this step took.
            c->HoldForTap(true);
            holding = true;
        }
    }
    // Hint loops for ever, so Execute never gets past this line by itself; the stacking event is
    // what moves the tutorial on.
    co_await Hint();
}

// Multiplies two fades: one for the near edge coming down to the camera's top, one for lining up
// with the previous platform. With a pixel height of 1920 and the edge at y 1970, v is 0.5; an x
// gap of 1 on a width of 4 makes a 0.25, so the alpha is 0.5 * 0.75 = 0.375. A gap of a full width
// or more gives 0.
float TapTutorHandler::HintAlpha() const {
    const Platforms::Platform* p = currentPlatform.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!p || !camera) return 0;
    Engine::Vec3 nearEdge = p->GetTransform().Position();
    nearEdge.z -= p->Length() * 0.5f;
    const float y = camera->WorldToScreenPoint(nearEdge).y;
    const float v = Engine::Mathf::Clamp01((y - static_cast<float>(camera->PixelHeight())) / 100.0f);
    // Stays 1, which makes the result 0, when there is no previous platform to line up with or the
    // width is not positive; the width test also guards the division.
    float a = 1;
    if (const Platforms::Platform* prev = p->Prev(); prev && p->Width() > 0) {
        a = Engine::Mathf::Clamp01(std::fabs(prev->GetTransform().Position().x - p->GetTransform().Position().x) / p->Width());
    }
    return (1 - v) * (1 - a);
}

Engine::Routine TapTutorHandler::Hint() {
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) {
        hint->Show();
        // Shown but transparent, so the text does not flash up before the platform is the selected
        // one.
        hint->SetAlpha(0);
        hint->SetText(hintMessage.Text());
    }
    for (;;) {
        Game::GameHandler* h = Game::GameHandler::Instance();
        Game::Constructor* c = h ? h->PlatformConstructor() : nullptr;
        TutorialHintUI* hint = tutorManager->TutorialHint();
        // The last test matters because two null pointers compare equal: with no selected platform
        // and an expired currentPlatform, the comparison alone would pass.
        if (hint && c && c->SelectedPlatform() == currentPlatform.Get() && currentPlatform.Get()) hint->SetAlpha(HintAlpha());
        co_await Engine::NextFrame{};
    }
}

void TapTutorHandler::Dispose() {
    stacking.Disconnect();
    if (holding) {
        Game::GameHandler* h = Game::GameHandler::Instance();
        if (Game::Constructor* c = h ? h->PlatformConstructor() : nullptr) c->HoldForTap(false);
        holding = false;
    }
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) hint->Fade(HINT_FADE_TIME);
}

// ---- action -----------------------------------------------------------------

ActionTutorialHandler::ActionTutorialHandler(LevelTutorialManager& manager, Platforms::Platform& platform,
                                             Localization::LocaleString message, std::string lesson)
    : tutorManager(&manager), currentPlatform(&platform), hintMessage(std::move(message)), lesson(std::move(lesson)) {}

// Compares z only, so a sideways or height offset does not count. The limit is exclusive: a
// character at z 10 is close to a platform at 12.5, but not to one at 13.
bool ActionTutorialHandler::CharacterClose() const {
    Game::GameHandler* h = Game::GameHandler::Instance();
    const CharacterSystem::Character* ch = h ? h->Character() : nullptr;
    const Platforms::Platform* p = currentPlatform.Get();
    if (!ch || !p) return false;
    return std::fabs(ch->GetGameObject().GetTransform().Position().z - p->GetTransform().Position().z) < CLOSE_DISTANCE;
}

// Climbs from the object that offers the action through its parents until it meets the platform's
// own transform. An obstacle nested at any depth under the platform counts; one on another
// platform does not, and an action without an origin gives false.
bool ActionTutorialHandler::ButtonOffers() const {
    const Game::IActionButton* button = tutorManager->ActionButton();
    const Platforms::Platform* p = currentPlatform.Get();
    if (!button || !p || !button->IconShown() || button->CurrentActionData().action == CharacterSystem::CharacterAction::None) return false;
    const Engine::GameObject* origin = button->CurrentActionData().origin.Get();
    for (const Engine::Transform* t = origin ? &origin->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t == &p->GetTransform()) return true;
    }
    return false;
}

// Sets up the two ways out of the step, then polls until the player can act. The routine ends once
// the hint is lit, and the click and returning subscriptions carry the step from there.
Engine::Routine ActionTutorialHandler::Execute() {
    if (Game::IActionButton* button = tutorManager->ActionButton()) {
        click = button->Clicked().Subscribe([this](CharacterSystem::CharacterAction) {
            // The condition is tested again at the moment of the press, so a press made for
            // something else earlier in the run does not use up the step.
            if (CharacterClose() || ButtonOffers()) tutorManager->NextHandler();
        });
    }
    if (Platforms::Platform* p = currentPlatform.Get()) {
        returning = p->OnReturning.Subscribe([this] { tutorManager->NextHandler(); });
    }
    TutorialHintUI* hint = tutorManager->TutorialHint();
    if (hint) {
        hint->Show();
        hint->SetAlpha(0);
        hint->SetText(hintMessage.Text());
    }
    for (;;) {
        // The word comes no later than the button: an obstacle's action may be offered before the
        // character is close (a gate's is, from its front edge).
        if (CharacterClose() || ButtonOffers()) {
            // Fetched again because frames have passed since the first lookup.
            if ((hint = tutorManager->TutorialHint())) hint->SetAlpha(1);
            if (Game::IActionButton* button = tutorManager->ActionButton()) button->HighlightButton();
            highlighted = true;
            Lessons::Give(lesson);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// The highlight is stopped only if this step lit it; a step that ended before the character came
// close leaves the button as it was.
void ActionTutorialHandler::Dispose() {
    click.Disconnect();
    returning.Disconnect();
    if (Game::IActionButton* button = tutorManager->ActionButton(); button && highlighted) button->StopHighlight();
    if (TutorialHintUI* hint = tutorManager->TutorialHint()) hint->Fade(HINT_FADE_TIME);
}

// ---- notice -----------------------------------------------------------------

NoticeTutorHandler::NoticeTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform, Localization::LocaleString message,
                                       std::string lesson)
    : tutorManager(&manager), currentPlatform(&platform), hintMessage(std::move(message)), lesson(std::move(lesson)) {}

// Waits for the platform to become the selected one, shows the text once and returns. Any stack
// result ends the step, since there is nothing here for the player to get right.
Engine::Routine NoticeTutorHandler::Execute() {
    if (Platforms::Platform* p = currentPlatform.Get()) {
        stacking = p->OnStacking.Subscribe([this](Game::STACK_STATE) { tutorManager->NextHandler(); });
        returning = p->OnReturning.Subscribe([this] { tutorManager->NextHandler(); });
    }
    for (;;) {
        Game::GameHandler* h = Game::GameHandler::Instance();
        Game::Constructor* c = h ? h->PlatformConstructor() : nullptr;
        if (c && currentPlatform.Get() && c->SelectedPlatform() == currentPlatform.Get()) {
            if (TutorialHintUI* hint = tutorManager->TutorialHint()) {
                hint->Show();
                hint->SetText(hintMessage.Text());
                hint->SetAlpha(1);
            }
            shown = true;
            Lessons::Give(lesson);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void NoticeTutorHandler::Dispose() {
    stacking.Disconnect();
    returning.Disconnect();
    // If the platform never became the selected one, shown is still false and the hint is left
    // alone.
    if (TutorialHintUI* hint = tutorManager->TutorialHint(); hint && shown) hint->Fade(HINT_FADE_TIME);
}

// ---- message ----------------------------------------------------------------

MessageTutorialHandler::MessageTutorialHandler(LevelTutorialManager& manager, Platforms::Platform&, Localization::LocaleString message,
                                               std::shared_ptr<const Engine::UI::Sprite> icon, std::string lesson_)
    : tutorManager(&manager), localeMessage(std::move(message)), hintIcon(std::move(icon)),
      lesson(lesson_.empty() ? localeMessage.LocaleId() : std::move(lesson_)) {}

// A level with even one star skips the message, whether or not the lesson was given; without a
// GameHandler it is skipped too. The constructor fills an empty lesson name from localeMessage, so
// that member must stay declared before lesson.
bool MessageTutorialHandler::MaySkip() const {
    const Game::GameHandler* h = Game::GameHandler::Instance();
    if (!h) return true;
    return h->LevelData().stars > 0 || Lessons::Given(lesson);
}

Engine::Routine MessageTutorialHandler::Execute() {
    if (TutorialInfoUI* info = tutorManager->TutorialInfo()) {
        closed = info->OnClosed.Subscribe([this] { tutorManager->NextHandler(); });
    }
    // Taken before the pause, so that Dispose can put back this value rather than assume 1.
    timeScale = Engine::Time::TimeScale();
    co_await Engine::WaitForSeconds{0.5f};
    TutorialInfoUI* info = tutorManager->TutorialInfo();
    // Decided after the delay, so it sees the lessons and the panel as they are then. Skipping
    // leaves paused false, and Dispose then does not touch the time scale.
    if (MaySkip() || !info) {
        tutorManager->NextHandler();
        co_return;
    }
    info->Show(localeMessage, hintIcon);
    Lessons::Give(lesson);
    Engine::Time::SetTimeScale(0);
    paused = true;
}

// Closed is disconnected before the panel is hidden, so an OnClosed raised by hiding it could not
// advance the tutorial a second time.
void MessageTutorialHandler::Dispose() {
    if (paused) Engine::Time::SetTimeScale(timeScale);
    paused = false;
    closed.Disconnect();
    if (TutorialInfoUI* info = tutorManager->TutorialInfo(); info && info->Shown()) info->Hide();
}

} // namespace Pellix::Tutor
