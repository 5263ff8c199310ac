#include "bot/Autoplay.h"

#include "bot/AutoplayMenus.h"
#include "bot/AutoplayScreens.h"
#include "bot/AutoplayShop.h"

#include "character/Character.h"
#include "character/CharacterAction.h"
#include "character/CharacterMovement.h"
#include "character/ObstacleTriggers.h"
#include "character/Snages.h"
#include "content/Gem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/host/HostInput.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/services/AdOverlay.h"
#include "bridge/Platform.h"
#include "platforms/SnagsPool.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"
#include "store/GameStore.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialManager.h"
#include "ui/run/PrizeWindow.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Pellix::Scenes {

using CharacterSystem::CharacterAction;

namespace {

// The script's names of the actions.
const char* ActionName(CharacterAction action) {
    switch (action) {
    case CharacterAction::Jump: return "Jump";
    case CharacterAction::Attack: return "Attack";
    case CharacterAction::Defend: return "Defend";
    case CharacterAction::None: break;
    }
    return "None";
}

// An advert on screen is watched to the end (a rewarded one pays only then), then closed; the
// game waits behind it. True while one is up.
bool AnswerAdvert() {
    Engine::GameObject* advert = Engine::Runtime::Current().PersistentScene().Find(Engine::AdOverlay::OBJECT_NAME);
    const Engine::AdOverlay* overlay = advert ? advert->GetComponent<Engine::AdOverlay>() : nullptr;
    const std::optional<Engine::AdScreenState> state = overlay ? overlay->State() : std::nullopt;
    if (!state) return false;
    if (state->closable && (state->kind == Engine::AdKind::Interstitial || state->rewardEarned)) {
        std::string why;
        if (Engine::HostInput::Click("Advert/CloseButton", why)) Engine::Log::Info("Autoplay", "Closed the advert");
    }
    return true;
}

} // namespace

// The figures: people tapping for a moving target (coincidence-anticipation tasks) land with a
// spread of about 15-30 ms when practised and 40-60 ms as beginners; a simple visual reaction
// takes some 250 ms and choosing among three answers to a prompt that can come at any time
// 350-550 ms. The first meeting of a kind of obstacle is where people lose most often.
std::optional<BotSkill> BotSkill::Named(const std::string& name) {
    if (name == "perfect") return BotSkill{"perfect", 0.0, 0.0, 0.0, 0.0f};
    if (name == "skilled") return BotSkill{"skilled", 0.020, 0.300, 0.050, 0.05f};
    if (name == "average") return BotSkill{"average", 0.035, 0.400, 0.070, 0.15f};
    if (name == "new") return BotSkill{"new", 0.055, 0.550, 0.100, 0.35f};
    return std::nullopt;
}

const char* BotSkill::Names() { return "perfect|skilled|average|new"; }

Autoplay::Autoplay(uint64_t seed, float errorRate, bool keepToEndless)
    : errorRate(errorRate), keepToEndless(keepToEndless), state(seed ^ 0x5bd1e9955bd1e995ull),
      skillState(seed ^ 0x2545f4914f6cdd1dull) {
    // A new bot starts its session afresh.
    ResetRunScreenAnswers();
    ResetMenuAnswers();
}

Autoplay::Autoplay(uint64_t seed, BotSkill skill, bool keepToEndless) : Autoplay(seed, 0.0f, keepToEndless) {
    this->skill = std::move(skill);
}

double Autoplay::SkillValue() {
    uint64_t z = (skillState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return (static_cast<double>(z >> 11) + 0.5) / static_cast<double>(1ull << 53);
}

double Autoplay::SkillNormal() {
    // Box-Muller; one of the pair is enough.
    const double u = SkillValue();
    const double v = SkillValue();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

double Autoplay::SecondsToLineUp(float x, bool right, float speed, float target, float edge) {
    if (!(speed > 0)) return 0;
    target = std::clamp(target, -edge, edge); // it turns at the edge
    const float dir = right ? 1.0f : -1.0f;
    const float ahead = (target - x) * dir; // how far on the target lies, this way
    if (ahead >= 0) return ahead / speed;
    // Behind: on to the edge, back from it to the target.
    const float toEdge = std::max(0.0f, edge - x * dir);
    return (toEdge + std::max(0.0f, edge - target * dir)) / speed;
}

namespace {

// The flying snag of kind T beside a platform (it flies at the platform's distance), if any; a
// gem only while it is still to take.
template <typename T>
std::optional<float> SnagBeside(const Pooling::SnagsPool& snags, const Platforms::Platform& p) {
    const float z = p.GetTransform().Position().z;
    for (const Engine::Transform* child : snags.GetTransform().Children()) {
        const Engine::GameObject& object = child->GetGameObject();
        const auto* snag = object.GetComponent<T>();
        if (!snag || !object.ActiveSelf()) continue;
        if constexpr (std::is_same_v<T, Snages::FlyGem>) {
            if (snag->Collected()) continue;
        }
        if (std::fabs(child->Position().z - z) <= p.Length() * 0.5f) return child->Position().x;
    }
    return std::nullopt;
}

} // namespace

float Autoplay::AimX(Game::GameHandler& handler, const Platforms::Platform& s) const {
    const Platforms::Platform& below = *s.Prev();
    const float px = below.GetTransform().Position().x;
    // Only where gems are the goal: elsewhere a gem is not worth an ideal stack's combo.
    const Pooling::SnagsPool* snags = handler.SnagsPool();
    if (!snags || !handler.IsPlayLevel() || !handler.CurrentLevel().generalData.isGems) return px;
    // As far as the player's own spread leaves the stack sure: three of its spreads inside the
    // edge of a normal stack, and no further than GEM_REACH.
    const Game::Constructor* constructor = handler.PlatformConstructor();
    const float swing = constructor ? constructor->HorizontalSpeed() * Engine::Time::TimeScale() : 0.0f;
    const float spread = skill ? static_cast<float>(skill->timingSigma) * swing : 0.0f;
    const float reach = std::clamp(Game::Constructor::NORMAL_STACK_FACTOR * below.Width() - GEM_SAFETY * spread, 0.0f,
                                   GEM_REACH * below.Width());
    // A gem beside this platform: only as near as the character must pass to touch it, so that
    // the line drifts no further than needed. A gem on the platform itself wants an ideal stack,
    // which keeps the line where it is: that one is the surer.
    const bool ownGem = s.GetGameObject().GetComponentInChildren<PlatformContent::Gem>() != nullptr;
    float want = px;
    if (const std::optional<float> gem = SnagBeside<Snages::FlyGem>(*snags, s); gem && !ownGem) {
        const float touch = *gem > px ? *gem - GEM_TOUCH : *gem + GEM_TOUCH;
        want = std::fabs(*gem - px) <= GEM_TOUCH ? px : touch;
    } else if (std::fabs(px) > GEM_CENTRE && !ownGem) {
        // A line far off the middle is brought back on a platform that holds nothing an ideal
        // stack alone takes, so that the next gem on either side is one stack away.
        want = 0.0f;
    }
    // The character veers towards the new line while it crosses the platform below: never towards
    // a ghost beside either.
    for (const Platforms::Platform* p : {&below, &s}) {
        const std::optional<float> ghost = SnagBeside<Snages::Ghost>(*snags, *p);
        if (ghost && (*ghost - px) * (want - px) > 0) return px;
    }
    return std::clamp(want, px - reach, px + reach);
}

void Autoplay::SkillTap(const Game::Constructor& constructor, Platforms::Platform& s, float runSpeed, float target) {
    const double now = Engine::Time::RealTime(); // the coming frame's start, where the platform is now
    if (&s != aimed.Get()) {
        aimed = &s;
        aimError = skill->timingSigma * SkillNormal();
        aimMoment = -1;
        lineUpMoment = -1;
    }
    // Foresee the line-up while it is ahead (the speed may change); once passed, the tap keeps
    // the moment it was aimed at.
    const float speed = constructor.HorizontalSpeed() * Engine::Time::TimeScale();
    if (!(speed > 0)) {
        // Not swinging (the run has not set off, or it is paused): nothing to time; a platform
        // that already lies in line is tapped.
        const float dx = std::fabs(s.GetTransform().Position().x - s.Prev()->GetTransform().Position().x);
        if (dx >= Game::Constructor::IDEAL_STACK_FACTOR * 0.5f * s.Prev()->Width()) return;
        aimMoment = now;
        lineUpMoment = -1;
    } else if (lineUpMoment < 0 || lineUpMoment > now) {
        const float x = s.GetTransform().Position().x;
        const Platforms::Platform& below = *s.Prev();
        const float px = below.GetTransform().Position().x;
        double ahead = SecondsToLineUp(x, s.MoveSideRight, speed, target, constructor.MoveOffset());
        // The bridge the character still has: a player whose bridge runs out before the line-up
        // taps as soon as the platform is well over the one below instead.
        const float bridgeLeft = below.GetTransform().Position().z + below.Length() * 0.5f;
        const double runOut = runSpeed > 0 ? bridgeLeft / runSpeed : 1e9;
        if (ahead + std::fabs(aimError) + HURRY_MARGIN > runOut) {
            const float band = HURRY_BAND * below.Width();
            const double sooner = std::min(SecondsToLineUp(x, s.MoveSideRight, speed, px - band, constructor.MoveOffset()),
                                           SecondsToLineUp(x, s.MoveSideRight, speed, px + band, constructor.MoveOffset()));
            ahead = std::min(ahead, sooner);
        }
        lineUpMoment = now + ahead;
        aimMoment = lineUpMoment + aimError;
    }
    if (aimMoment > now) return;
    // Due: the touch carries its moment, inside the frame just gone (a touch is never older than
    // a frame when the window reports it).
    const double frame = Engine::Time::UnscaledDeltaTime() > 0 ? Engine::Time::UnscaledDeltaTime() : 1.0 / 60.0;
    const double before = std::min(now - aimMoment, frame * 0.999);
    const Engine::Vec2 point{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f};
    Engine::HostInput::PointerDown(0, point, before);
    fingerDown = true;
    aimed.Reset();
}

void Autoplay::SeePrompts(const std::vector<Game::ActionData>& actions, bool level) {
    const double now = Engine::Time::RealTime();
    std::vector<Prompt> kept;
    kept.reserve(actions.size());
    for (const Game::ActionData& entry : actions) {
        Engine::GameObject* origin = entry.origin.Get();
        if (!origin || entry.action == CharacterAction::None) continue;
        const float z = origin->GetTransform().Position().z;
        Prompt* known = nullptr;
        for (Prompt& p : prompts) {
            if (p.origin.Get() == origin && z <= p.z + 0.01f) known = &p;
        }
        if (known) {
            known->z = z;
            kept.push_back(*known);
            continue;
        }
        // A new prompt (or a pooled object back up the bridge).
        Prompt p;
        p.origin = origin;
        p.action = entry.action;
        p.z = z;
        p.seen = now;
        if (skill) {
            p.reaction = std::max(0.0, skill->reaction + skill->reactionSigma * SkillNormal());
            const uint32_t bit = 1u << (static_cast<int>(entry.action) & 31);
            p.missed = (metKinds & bit) == 0 && SkillValue() < skill->firstMissChance;
            metKinds |= bit;
        } else {
            // Levels are played carefully, to finish them; endless runs boldly, so that every
            // obstacle gets its turn to end one.
            p.missed = Value() < errorRate * (level ? 0.75f : 2.0f);
        }
        kept.push_back(p);
    }
    prompts = std::move(kept);
}

bool Autoplay::Gap(const Engine::GameObject& origin, float& nearZ, float& farZ) {
    // The fall volume under the platform spans where there is nothing to stand on.
    colliders.clear();
    origin.GetComponentsInChildren(colliders);
    bool found = false;
    for (const Engine::Collider* c : colliders) {
        if (!c->Enabled() || !c->GetGameObject().GetComponent<Specials::FallTrigger>()) continue;
        const Engine::Bounds b = c->WorldBounds();
        nearZ = found ? std::min(nearZ, b.min.z) : b.min.z;
        farZ = found ? std::max(farZ, b.max.z) : b.max.z;
        found = true;
    }
    return found;
}

float Autoplay::ThreatNear(const Engine::GameObject& origin) {
    // The near face of the obstacle's nearest live deadly volume (a golem runs ahead of its
    // platform), else the origin itself.
    colliders.clear();
    origin.GetComponentsInChildren(colliders);
    float z = origin.GetTransform().Position().z;
    bool found = false;
    for (const Engine::Collider* c : colliders) {
        if (!c->Enabled() || !c->CompareTag("Obstacles")) continue;
        const float cz = c->WorldBounds().min.z;
        if (!found || cz < z) z = cz;
        found = true;
    }
    return z;
}

void Autoplay::AnswerObstacles(Game::GameHandler& handler) {
    CharacterSystem::Character* ch = handler.Character();
    const Game::PlatformSpeedManager* speedManager = handler.PlatformSpeed();
    if (!ch || !ch->Movement() || !speedManager) return;
    const CharacterSystem::CharacterMovement& movement = *ch->Movement();
    const double now = Engine::Time::RealTime();
    const float scale = Engine::Time::TimeScale();
    const float speed = speedManager->Speed() * scale; // units per host second
    const double frame = Engine::Time::UnscaledDeltaTime() > 0 ? Engine::Time::UnscaledDeltaTime() : 1.0 / 60.0;
    const float step = speed * static_cast<float>(frame); // what the bridge travels in a frame
    const Engine::Collider* body = ch->GetGameObject().GetComponent<Engine::Collider>();
    const float face = body ? body->WorldBounds().max.z : 0.25f; // the character's front
    if (!ch->IsDefending()) guardEnd = -1;
    // Where each obstacle stands and how soon it arrives. A jump is due when the gap's middle is
    // half a jump ahead: the character leaves the near edge and lands past the far one with
    // equal room either side. A kick or a guard is due a little before the obstacle's deadly
    // volume touches the character, at the speed it closes in (a golem or a stone runs).
    std::vector<Due>& dues = dueScratch;
    dues.clear();
    for (Prompt& p : prompts) {
        Engine::GameObject* origin = p.origin.Get();
        if (!origin) continue;
        Due d;
        d.prompt = &p;
        d.jump = p.action == CharacterAction::Jump;
        if (d.jump) {
            float nearZ = 0, farZ = 0;
            if (!Gap(*origin, nearZ, farZ)) {
                const auto* platform = origin->GetComponent<Platforms::Platform>();
                const float half = platform ? platform->Length() * 0.5f : 1.0f;
                nearZ = origin->GetTransform().Position().z - half;
                farZ = origin->GetTransform().Position().z + half;
            }
            d.gone = nearZ < 0; // too late to leave from the near edge
            d.seconds = speed > 0 ? ((nearZ + farZ) * 0.5f - movement.jumpDistance * 0.5f - step * 0.5f) / speed : 1e9;
        } else {
            const float z = ThreatNear(*origin);
            // The closing speed, as seen from frame to frame (the bridge's speed at first).
            if (p.lastSeen >= 0 && now > p.lastSeen && p.threatZ >= z) {
                const float seen = static_cast<float>((p.threatZ - z) / (now - p.lastSeen));
                p.closing = p.closing > 0 ? p.closing * 0.5f + seen * 0.5f : seen;
            }
            p.threatZ = z;
            p.lastSeen = now;
            const float closing = std::max(p.closing, speed);
            d.gone = z < -1.0f;
            d.seconds = closing > 0 ? std::max(0.0f, z - face) / closing : 1e9;
        }
        dues.push_back(d);
    }
    const auto ready = [&](const Due& d) {
        return !d.gone && !d.prompt->answered && !d.prompt->missed && !(skill && now - d.prompt->seen < d.prompt->reaction);
    };
    const auto press = [&](CharacterAction action) {
        std::string why;
        if (!Engine::HostInput::Action(ActionName(action), why)) Engine::Log::Warning("Autoplay", why);
    };
    // The guard stands for defendTime of game time; it breaks whatever touches the character.
    // One up is counted on only when it stands well past the obstacle's arrival: the touch comes
    // a physics step or a leap's landing after the volumes meet.
    const double guardLength = ch->defendTime / std::max(scale, 1e-3f);
    const auto covered = [&](const Due& d) { return guardEnd >= 0 && guardEnd > now + d.seconds + GUARD_MARGIN; };
    const auto guard = [&] {
        const bool before = ch->IsDefending();
        press(CharacterAction::Defend);
        if (!before && ch->IsDefending()) guardEnd = now + guardLength;
        return !before && ch->IsDefending();
    };
    const double airtime = speed > 0 ? movement.jumpDistance / speed : 1e9;
    for (const Due& d : dues) {
        if (!ready(d)) continue;
        Prompt& p = *d.prompt;
        if (d.jump) {
            // Due now or at the next frame's start.
            if (d.seconds > frame) continue;
            // Whatever arrives while the character is in the air must meet a guard raised before
            // the jump: in the air it can neither kick nor guard.
            bool needsGuard = false;
            for (const Due& other : dues) {
                if (other.jump || !ready(other) || other.seconds > airtime + frame * 2) continue;
                if (!covered(other)) needsGuard = true;
            }
            if (needsGuard && movement.State() == CharacterSystem::JumpState::Stable && !ch->IsDefending()) {
                guard();
                continue; // the jump the next frame
            }
            if (d.seconds > 0) continue;
            const bool before = movement.State() != CharacterSystem::JumpState::Stable;
            press(p.action);
            if (!before && movement.State() != CharacterSystem::JumpState::Stable) p.answered = true;
            continue;
        }
        if (covered(d)) {
            p.answered = true; // the guard up already takes it
            continue;
        }
        if (p.action == CharacterAction::Attack) {
            // The kick breaks what it touches until it ends, and its swing reaches ahead; it may
            // start under a guard.
            if (d.seconds > KICK_LEAD) continue;
            const bool before = ch->IsAttacking();
            press(p.action);
            if (!before && ch->IsAttacking()) p.answered = true;
            continue;
        }
        // A guard up for the obstacle before is waited out (pressed again the frame it drops). A
        // guard that would drop just as another guarded obstacle arrives is raised later, so that
        // it drops before that one and can go up again for it.
        if (d.seconds > GUARD_LEAD || ch->IsDefending()) continue;
        const double end = now + guardLength;
        bool clash = false;
        for (const Due& other : dues) {
            if (&other == &d || other.jump || !ready(other) || other.prompt->action != CharacterAction::Defend) continue;
            const double arrives = now + other.seconds;
            if (arrives > end - GUARD_MARGIN && arrives < end + GUARD_MARGIN) clash = true;
        }
        if (clash && d.seconds > MIN_GUARD_LEAD) continue;
        if (guard()) p.answered = true;
    }
}

float Autoplay::Value() {
    // splitmix64: small, and the bot's choices need nothing better.
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void Autoplay::Tap() {
    // A finger down this frame and up the next: one touch that began, away from the interface.
    const Engine::Vec2 point{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f};
    Engine::HostInput::PointerDown(0, point);
    fingerDown = true;
}

bool Autoplay::InLineNextFrame(const Game::Constructor& constructor, const Platforms::Platform& s, bool afterSwing) {
    // Where the platform will be when this frame's input is judged: a tap at its moment, the
    // frame's start; the tutorial run's slide after the frame's swing step.
    const float step = afterSwing ? constructor.HorizontalSpeed() * Engine::Time::DeltaTime() : 0.0f;
    const float x = s.GetTransform().Position().x + (s.MoveSideRight ? step : -step);
    return std::fabs(x - s.Prev()->GetTransform().Position().x) / s.Prev()->Width() < Game::Constructor::IDEAL_STACK_FACTOR * 0.5f;
}

bool Autoplay::AnswerTutorialRun(Game::GameHandler& handler) {
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    // The prize at the end: looked at, then OK.
    if (Engine::GameObject* ok = scene.Find("Game/UI/PrizeWindow/OkButton"); ok && ok->ActiveInHierarchy()) {
        if (++messageFrames >= MENU_LOOK_FRAMES) {
            std::string why;
            if (Engine::HostInput::Click("Game/UI/PrizeWindow/OkButton", why)) messageFrames = 0;
        }
        return true;
    }
    Tutor::TutorialManager* tutorial = handler.TutorialRun();
    if (!tutorial) return false;
    Engine::GameObject* hintObject = scene.Find("Game/UI/TutorialControl");
    const auto* hint = hintObject ? hintObject->GetComponent<Tutor::TutorialControllUI>() : nullptr;
    if (hint && hint->Shown()) {
        // The run waits for the slide shown: a moment to read the arrows, then the slide.
        if (++slideFrames >= MENU_LOOK_FRAMES) {
            slideFrames = 0;
            Engine::HostInput::SlideGesture(hint->ShowsUp() ? Engine::SlideDirection::Up : Engine::SlideDirection::Down);
        }
        return true;
    }
    slideFrames = 0;
    // A step that waits for a down slide while the platform swings: slide where a tap would go.
    if (tutorial->State() == Tutor::GameTutorState::Input) {
        Game::Constructor* constructor = handler.PlatformConstructor();
        const Platforms::Platform* s = constructor ? constructor->SelectedPlatform() : nullptr;
        if (s && s->Prev() && constructor->PlatformToStack() == 0 && InLineNextFrame(*constructor, *s, true)) {
            Engine::HostInput::SlideGesture(Engine::SlideDirection::Down);
        }
    }
    return true;
}

// Outside a run the bot answers what a new player is shown: the privacy notice of the boot scene,
// and the menu's Play after a moment's look.
void Autoplay::AnswerScreens() {
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    if (scene.Name() == "Menu") {
        if (AnswerShop(scene)) return;
        Engine::GameObject* shopButton = scene.Find("Menu/MainMenu/ShopButton");
        if (shopButton && shopButton->ActiveInHierarchy() && ShopHasAffordable() && ++shopLook >= MENU_LOOK_FRAMES) {
            shopLook = 0;
            std::string why;
            if (Engine::HostInput::Click("Menu/MainMenu/ShopButton", why)) return;
        }
        AnswerMenus(scene);
        return;
    }
    shopLook = 0;
    if (scene.Name() != "Transfer") return;
    Engine::GameObject* confirm = scene.Find("Transfer/PrivacyWindow/ConfirmButton");
    if (!confirm || !confirm->ActiveInHierarchy()) return;
    std::string why;
    if (Engine::HostInput::Click("Transfer/PrivacyWindow/ConfirmButton", why)) {
        Engine::Log::Info("Autoplay", "Accepted the privacy notice");
    }
}

void Autoplay::BeforeFrame() {
    if (fingerDown) {
        Engine::HostInput::PointerUp(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
        fingerDown = false;
        return;
    }
    if (AnswerAdvert()) return;
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (!handler) {
        AnswerScreens();
        return;
    }
    // A best run played again is watched, not played: it goes back to the menu by itself.
    if (handler->Store().Replay()) return;
    // A tutorial message pauses the run: read it, then OK (its button shows after two seconds).
    if (Engine::GameObject* ok = Engine::SceneManager::ActiveScene().Find("Game/UI/TutorialInfo/OkButton"); ok && ok->ActiveInHierarchy()) {
        if (++messageFrames >= MENU_LOOK_FRAMES) {
            std::string why;
            if (Engine::HostInput::Click("Game/UI/TutorialInfo/OkButton", why)) messageFrames = 0;
        }
        return;
    }
    if (!handler->GameEnd() && handler->TutorialLocation() && AnswerTutorialRun(*handler)) return;
    messageFrames = 0;
    if (handler->GameEnd()) {
        AnswerRunScreens(Engine::SceneManager::ActiveScene(), [this] { return Value(); }, keepToEndless);
        return;
    }
    Game::Constructor* constructor = handler->PlatformConstructor();
    Game::InputControl* input = handler->InputController();
    if (!constructor || !input) return;

    SeePrompts(input->Actions(), handler->IsPlayLevel());
    AnswerObstacles(*handler);

    Platforms::Platform* s = constructor->SelectedPlatform();
    if (!s || !s->Prev() || constructor->PlatformToStack() > 0 || input->FreezeInput()) return;
    if (skill) {
        const Game::PlatformSpeedManager* speed = handler->PlatformSpeed();
        SkillTap(*constructor, *s, speed ? speed->Speed() * Engine::Time::TimeScale() : 0.0f, AimX(*handler, *s));
        return;
    }
    if (s != planned.Get()) {
        planned = s;
        const float r = Value();
        intent = r < errorRate / 10 ? Intent::Miss
                 : r < errorRate / 4 ? Intent::Fail
                 : r < errorRate     ? Intent::Normal
                                     : Intent::Ideal;
    }
    // A tap is judged at its moment, here the coming frame's start: where the platform is now.
    const float x = s->GetTransform().Position().x;
    const float offset = std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width();
    bool tap = false;
    switch (intent) {
    case Intent::Ideal: tap = InLineNextFrame(*constructor, *s, false); break;
    case Intent::Normal: tap = offset > 0.3f && offset < 0.5f; break;
    case Intent::Fail: tap = offset > 0.75f; break;
    case Intent::Miss: break;
    }
    if (tap) Tap();
}

} // namespace Pellix::Scenes
