/*
 * Runs a moving chain of pooled platforms. Update slides the chain towards the character, returns
 * platforms that pass the near limit to their pool, asks the generator for replacements, which
 * come in through SpawnPlatform, and swings the selected platform. Every stacking request, whether
 * from a tap, auto-stacking or a spawn, goes through StackAt, which either queues the platform and
 * passes the selection on or stops the building. The StackAnimation routine then lands the queue
 * in order. InitManager must run before StartManager, because it picks the generator that lays out
 * the start.
 */
#include "run/Constructor.h"

#include "levels/EndlessGenerator.h"
#include "levels/LevelGenerator.h"
#include "levels/TutorGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/routines/RoutineScheduler.h"
#include "bridge/Platform.h"
#include "run/DustPool.h"
#include "run/GameHandler.h"
#include "run/GameLocationManager.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"
#include "store/GameStore.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Game {

using Engine::Vec3;
using Platforms::Platform;

namespace {
Vec3 PositionOf(const Platform* p) { return p->GetTransform().Position(); }

// Where a queued platform lands: on its predecessor's far edge, on the predecessor's line when
// IDEAL, keeping its own offset when NORMAL.
Vec3 LandingTarget(const Platform* n, STACK_STATE state) {
    const Platform* p = n->Prev();
    const Vec3 np = PositionOf(n);
    if (!p) return np;
    const Vec3 pp = PositionOf(p);
    // Half of each length puts the near edge of n on the far edge of p: with p at z 4 and both 2
    // long, the target is z 6. Height comes from p in both states.
    return {state == STACK_STATE::IDEAL ? pp.x : np.x, pp.y, pp.z + p->Length() * 0.5f + n->Length() * 0.5f};
}

// A platform still in play: not destroyed, not returned to its pool.
bool InPlay(const Platform* p) { return p && p->GetGameObject().ActiveSelf() && !p->DestroyPending(); }
} // namespace

Constructor::Constructor() { stackQueue.reserve(8); }

Constructor::~Constructor() = default;

// Zero without a speed manager; the swing and auto-stacking speeds are multiples of this, so they
// are zero then too.
float Constructor::Speed() const { return speedManager ? speedManager->Speed() : 0.0f; }

float Constructor::HorizontalSpeed() const { return Speed() * (isTutorial ? 2.2f : 1.6f); }

float Constructor::PlatformStackSpeed() const { return Speed() * 2.0f; }

// Picks the generator by kind of run: tutorial first, then a level being played, then endless. A
// run whose own generator is not set falls through to endless, and if that is not set either, the
// generator already in place stays. The GameHandler must exist by now.
void Constructor::InitManager() {
    GameHandler* handler = GameHandler::Instance();
    poolManager = handler->ManagerPool();
    speedManager = handler->PlatformSpeed();
    isTutorial = handler->TutorialLocation();
    if (levelGenerator) levelGenerator->LevelConfig = handler->CurrentLevel();
    if (isTutorial && tutorGenerator) {
        platformGenerator = tutorGenerator;
    } else if (handler->IsPlayLevel() && levelGenerator) {
        platformGenerator = levelGenerator;
    } else if (endlessGenerator) {
        platformGenerator = endlessGenerator;
    }
    if (platformGenerator) platformGenerator->Init(*this, pools);
}

void Constructor::StartManager() {
    for (int i = 0; i < platformCount; ++i) {
        stackPrevX = 0;
        Platform* p = platformGenerator
                          ? platformGenerator->GenerateStartPlatform(i < platformStartStacked, i == platformStartStacked)
                          : nullptr;
        // SpawnPlatform selects the first platform laid when nothing is selected, so the selection
        // is moved here to the first unstacked one. With 8 platforms and 7 stacked that is index
        // 7, the last of the layout.
        if (i == platformStartStacked) selectedPlatform = p;
    }
    platformToStack = 0;
    canConstruct = true;
    constructorWork = true;
    stackAnimationRoutine = StartRoutine(StackAnimation());
}

void Constructor::ResetManager() {
    // The routines stop before the list is torn down, so that none of them resumes on a platform
    // already handed back.
    StopRoutine(stackAnimationRoutine);
    StopRoutine(stackingRoutine);
    StopRoutine(dropRoutine);
    stackAnimationRoutine = {};
    stackingRoutine = {};
    dropRoutine = {};
    constructorWork = false;
    holdForTap = false;
    for (Platform* p = FirstPlatform(); p;) {
        // Read before the platform goes back to its pool, since its links belong to its next use
        // from then on.
        Platform* next = p->Next();
        p->ReturnToPool();
        p = next;
    }
    selectedPlatform.Reset();
    lastPlatform.Reset();
    firstPlatform.Reset();
    swingPlatform.Reset();
    swing.clear();
    stackQueue.clear();
    stackingPlatform.Reset();
    // An auto-stacking cut short by the tear-down must not stack the next run's start layout.
    platformToStack = 0;
    stackInSpawn = false;
    nextWithOffset = false;
    if (platformGenerator) platformGenerator->Reset();
}

std::optional<int> Constructor::DailyDate() const {
    const GameHandler* handler = GameHandler::Instance();
    return handler ? handler->Store().DailyDate() : std::nullopt;
}

void Constructor::NextLocation() {
    if (GameHandler* handler = GameHandler::Instance()) handler->LocationManager()->NextLocation(*this);
}

// Links the platform in behind the last one, places it, then spawns it. The list ends must be up
// to date before Spawn and Stack run, because StackAt finds the predecessor through Prev.
void Constructor::SpawnPlatform(Platform* platform, float normalizeX, bool isStacked, bool offset) {
    if (!platform) return;
    Platform* last = LastPlatform();
    platform->SetPrev(last);
    platform->SetNext(nullptr);
    if (last) last->SetNext(platform);

    float gap = 0;
    // A pending offset is used up by this one spawn, even if the caller asked for a gap as well;
    // the two do not add up.
    if (nextWithOffset) {
        nextWithOffset = false;
        gap = PLATFORM_SPAWN_OFFSET;
    } else if (offset) {
        gap = PLATFORM_SPAWN_OFFSET;
    }
    const float x = (isStacked || stackInSpawn) ? stackPrevX : moveOffset * normalizeX;
    // Centre to centre distance is both half lengths plus the gap: after a platform at z 10, with
    // lengths of 2 and a gap of 0.3, the new one goes to z 12.3. An empty bridge starts at
    // destroyOffset.
    const float z = last ? PositionOf(last).z + last->Length() * 0.5f + platform->Length() * 0.5f + gap : destroyOffset;
    platform->GetTransform().SetPosition({x, PLATFORM_UNSTACK_Y, z});

    // A platform placed left of its predecessor starts moving right, and the other way round, so
    // it first swings towards the bridge. Without a predecessor the last side is kept.
    if (Platform* prev = platform->Prev()) spawnSideRight = x < PositionOf(prev).x;
    platform->MoveSideRight = spawnSideRight;

    if (!last) firstPlatform = platform;
    lastPlatform = platform;
    platform->Spawn();
    // The start layout's stacked platforms are the ground the character first stands on.
    if (isStacked) platform->LayOutStacked();
    if (!SelectedPlatform()) selectedPlatform = platform;

    // Finishes an auto-stacking that ran out of platforms: each new one appears at stackPrevX and
    // is stacked at once. StackAt counts platformToStack down, and at zero the next spawn gets a
    // gap again.
    if (stackInSpawn) {
        Stack();
        if (platformToStack == 0) {
            nextWithOffset = true;
            stackInSpawn = false;
        }
    }
}

void Constructor::Update() {
    if (!constructorWork) return;
    const float dt = Engine::Time::DeltaTime();
    float step = -Speed() * dt;
    if (holdForTap) {
        if (const Platform* s = SelectedPlatform(); s && !StackingPlatform()) {
            // Distance left until the near edge reaches the hold line: at z 5 with length 2 the
            // edge is at 4, so 1.6 remains and the step is cut to at most that. Past the line,
            // room is negative and the bridge stands still.
            const float room = PositionOf(s).z - s->Length() * 0.5f - HOLD_EDGE_Z;
            step = std::max(step, -std::max(room, 0.0f));
        }
    }

    // Move.
    const Platform* stacking = StackingPlatform();
    if (step != 0) {
        for (Platform* p = FirstPlatform(); p; p = p->Next()) {
            // The landing platform is left out because StackAnimation moves it, aiming at a
            // predecessor that does scroll.
            if (p != stacking) p->GetTransform().Translate({0, 0, step});
        }
    }

    // Recycle.
    GameHandler* handler = GameHandler::Instance();
    if (!handler || !handler->GameEnd()) {
        // A loop, as one long frame can carry several platforms past the limit. Each one recycled
        // asks for one new platform, which keeps the bridge's length up while building is allowed.
        // Once the game has ended nothing is recycled.
        while (Platform* first = FirstPlatform()) {
            if (PositionOf(first).z > destroyOffset) break;
            Platform* next = first->Next();
            firstPlatform = next;
            if (next) next->SetPrev(nullptr);
            // A platform that leaves selected would stay selected in its pool: nothing is selected
            // then, and the next spawned platform takes the role.
            if (SelectedPlatform() == first) selectedPlatform.Reset();
            first->ReturnToPool();
            // An emptied list must lose its tail before the generator runs, or the next spawn
            // would link to a pooled platform.
            if (!next) lastPlatform.Reset();
            GeneratePlatform();
        }
    }

    // Swing.
    if (Platform* s = SelectedPlatform()) SwingTo(*s, Engine::Time::RealTime());
    swungFrame = Engine::Time::FrameCount();
}

void Constructor::SwingTo(Platform& s, double end) {
    Vec3 pos = PositionOf(&s);
    const double frameStart = Engine::Time::RealTime() - Engine::Time::UnscaledDeltaTime();
    if (swingPlatform.Get() != &s || swing.empty() || swing.back().x != pos.x) {
        // Newly swinging, or placed by someone else since: the swing goes on from here.
        swingPlatform = &s;
        swing.assign(1, {frameStart, pos.x});
    }
    // The last sample marks how far the swing has been worked out. Normally that is the frame's
    // start and the whole delta applies.
    const double from = swing.back().time;
    float dt = Engine::Time::DeltaTime();
    if (std::fabs(from - frameStart) > 1e-9) {
        // Took the swing over at a tap's moment: it swings from then.
        const float unscaled = Engine::Time::UnscaledDeltaTime();
        // Takes the matching share of the scaled delta: with a 0.02 s frame and a tap 0.005 s
        // before its end, a quarter of the delta is swung. A frame of no length gives no movement.
        dt = unscaled > 0 && end > from ? dt * static_cast<float>((end - from) / unscaled) : 0.0f;
    }
    const float delta = HorizontalSpeed() * dt;
    const float x = s.MoveSideRight ? pos.x + delta : pos.x - delta;
    // The direction is part of the test so that a platform still beyond the edge on its way back
    // does not turn again. The overshoot is kept: from 2.15 a step of 0.1 ends at 2.25, past 2.2,
    // and the next step heads back.
    if ((s.MoveSideRight && x > moveOffset) || (!s.MoveSideRight && x < -moveOffset)) {
        s.MoveSideRight = !s.MoveSideRight;
    }
    pos.x = x;
    s.GetTransform().SetPosition(pos);
    swing.push_back({end, x});
    // Six samples cover the last five steps, enough for a tap a frame or two old.
    if (swing.size() > 6) swing.erase(swing.begin());
}

float Constructor::XAt(const Platform& s, double moment) const {
    const float now = PositionOf(&s).x;
    // The exact comparison is intended: SwingTo stores the very value it wrote, so a difference
    // means that something else moved the platform and the history no longer applies.
    if (swingPlatform.Get() != &s || swing.empty() || swing.back().x != now) return now;
    if (moment >= swing.back().time) {
        // After its last step (it took the swing over at an earlier tap of this frame): on at the
        // swing speed.
        const float d = HorizontalSpeed() * Engine::Time::TimeScale() * static_cast<float>(moment - swing.back().time);
        return s.MoveSideRight ? now + d : now - d;
    }
    if (moment <= swing.front().time) return swing.front().x;
    for (size_t i = 1; i < swing.size(); ++i) {
        const SwingSample& a = swing[i - 1];
        const SwingSample& b = swing[i];
        if (moment > b.time) continue;
        const double span = b.time - a.time;
        // Straight line between two steps: samples of 1.0 at 10.00 s and 1.1 at 10.02 s give 1.05
        // at 10.01 s. Two samples at the same time yield the later one.
        const float u = span > 0 ? static_cast<float>((moment - a.time) / span) : 1.0f;
        return a.x + (b.x - a.x) * u;
    }
    return now;
}

float Constructor::SelectedXAt(double moment) const {
    const Platform* s = SelectedPlatform();
    return s ? XAt(*s, moment) : 0.0f;
}

void Constructor::HandSwing(Platform* next, const double* moment) {
    swingPlatform.Reset();
    swing.clear();
    if (!next) return;
    const bool swungThisFrame = swungFrame == Engine::Time::FrameCount();
    const float x = PositionOf(next).x;
    if (moment) {
        swingPlatform = next;
        swing.assign(1, {*moment, x});
        // The frame's swing step has run already: catch up to where it would have had it.
        if (swungThisFrame) SwingTo(*next, Engine::Time::RealTime());
    } else if (swungThisFrame) {
        swingPlatform = next;
        swing.assign(1, {Engine::Time::RealTime(), x}); // swings from the next frame on
    }
    // Otherwise the frame's swing step takes it from the frame's start, as any new selection.
}

// Does nothing after a failed stack, which clears canConstruct until the next StartManager.
void Constructor::GeneratePlatform() {
    if (canConstruct && platformGenerator) platformGenerator->GeneratePlatform();
}

void Constructor::Stack() { StackAt(nullptr); }

void Constructor::Stack(double moment) { StackAt(&moment); }

void Constructor::StackAt(const double* moment) {
    Platform* s = SelectedPlatform();
    if (!s) return;
    Platform* p = s->Prev();
    if (!p) return;
    if (moment) {
        // The platform stops where it was when the tap was made.
        Vec3 pos = PositionOf(s);
        pos.x = XAt(*s, *moment);
        s->GetTransform().SetPosition(pos);
    }
    // Measured against where the predecessor is now, even if it still waits in the queue for its
    // own landing.
    const float dx = std::fabs(PositionOf(s).x - PositionOf(p).x);
    const float w = p->Width();
    // For a predecessor 2 wide, an offset below 0.3 is IDEAL, below 1.3 NORMAL, and from 1.3 on
    // the stack fails.
    if (dx < NORMAL_STACK_FACTOR * w) {
        const STACK_STATE state = dx < IDEAL_STACK_FACTOR * w ? STACK_STATE::IDEAL : STACK_STATE::NORMAL;
        stackQueue.push_back({s, state});
        // The selection moves on before the landing, so another tap can be judged while this
        // platform is still queued. If there is no next platform, the next spawn takes the role.
        selectedPlatform = s->Next();
        HandSwing(s->Next(), moment);
    } else {
        s->AddForce({0, 0, -10});
        StopRoutine(dropRoutine);
        dropRoutine = StartRoutine(DropAllPlatforms(0.8f, s));
        OnStackEvent.Invoke(STACK_STATE::NONE, s);
        selectedPlatform.Reset();
        HandSwing(nullptr, nullptr);
        canConstruct = false;
    }
    // Counts failed requests too; the early returns above leave the count alone.
    if (platformToStack > 0) --platformToStack;
}

Engine::Routine Constructor::StackAnimation() {
    for (;;) {
        if (stackQueue.empty()) {
            co_await Engine::NextFrame{};
            continue;
        }
        const StackingInfo entry = stackQueue.front();
        Platform* n = entry.platform.Get();
        if (!InPlay(n) || !n->Prev()) {
            // Recycled or destroyed before it could land: nothing to animate.
            stackQueue.erase(stackQueue.begin());
            continue;
        }
        stackingPlatform = n;
        float t = 2;
        Vec3 target = LandingTarget(n, entry.state);
        bool lost = false;
        for (;;) {
            const float dt = Engine::Time::DeltaTime();
            t += 10.0f * dt;
            // The speed is the cube of t, which starts at 2 and grows by 10 a second: about 8
            // units a second at first, 27 after a tenth of a second. The closing therefore speeds
            // up the longer it takes.
            n->GetTransform().SetPosition(Engine::Mathf::MoveTowards(PositionOf(n), target, t * t * t * dt));
            // Within reach: it lands in this frame (a stack with nothing to close, in the frame of
            // its request).
            if (Engine::Distance(PositionOf(n), target) <= 0.1f) break;
            co_await Engine::NextFrame{};
            // Fetched again after each wait, as the platform may have been recycled or destroyed
            // meanwhile. The target is renewed too, because the predecessor has scrolled on.
            n = entry.platform.Get();
            if (!InPlay(n) || !n->Prev()) {
                lost = true;
                break;
            }
            target = LandingTarget(n, entry.state);
        }
        // Removed before the events fire, so a listener reading PendingStacks no longer counts
        // this platform, while StackingPlatform still returns it.
        if (!stackQueue.empty()) stackQueue.erase(stackQueue.begin());
        if (lost) {
            stackingPlatform.Reset();
            continue;
        }
        Platform* p = n->Prev();
        n->GetTransform().SetPosition(LandingTarget(n, entry.state));
        if (dustPool) dustPool->Spawn(PositionOf(n) + Vec3{0, 0.2f, n->Length() * 0.5f});
        p->Shake(2.5f);
        OnLanding.Invoke(n);
        n->Stack(entry.state);
        OnStackEvent.Invoke(entry.state, n);
        stackingPlatform.Reset();
    }
}

// The failed platform itself has already been pushed away by StackAt; after the freeze, those
// behind it fall. The weak reference covers its destruction during the wait.
Engine::Routine Constructor::DropAllPlatforms(float freezeTime, Engine::Weak<Platform> start) {
    co_await Engine::WaitForSeconds{freezeTime};
    Platform* s = start.Get();
    if (!s) co_return;
    for (Platform* p = s->Next(); p; p = p->Next()) p->Fall();
}

void Constructor::StartStackedPlatform(int count) {
    platformToStack += count;
    // A running routine reads platformToStack after each stack, so it picks up the added count
    // without a second routine.
    if (!Engine::RoutineScheduler::Instance().Running(stackingRoutine)) stackingRoutine = StartRoutine(Stacking());
}

void Constructor::SetFreezeInput(bool freeze) {
    if (GameHandler* handler = GameHandler::Instance()) {
        if (InputControl* input = handler->InputController()) input->SetFreezeInput(freeze);
    }
}

// Slides the selected platform onto the line of its predecessor, stacks it and goes on with the
// next until the count is used up or no platform is left.
Engine::Routine Constructor::Stacking() {
    SetFreezeInput(true);
    Engine::Weak<Platform> a = SelectedPlatform();
    stackPrevX = (a && a->Prev()) ? PositionOf(a->Prev()).x : 0.0f;
    while (Platform* ap = a.Get()) {
        Platform* prev = ap->Prev();
        if (!prev) break;
        const float d = prev->Width() * IDEAL_STACK_FACTOR;
        float cx = PositionOf(ap).x;
        const float sign = stackPrevX - cx >= 0 ? 1.0f : -1.0f;
        bool lost = false;
        do {
            // The position is kept in cx because Update goes on swinging the selected platform;
            // writing cx back here overrides that step. The min stops the slide from overshooting
            // the line.
            cx += sign * std::min(std::fabs(stackPrevX - cx), PlatformStackSpeed() * Engine::Time::DeltaTime());
            const Vec3 pos = PositionOf(ap);
            ap->GetTransform().SetPosition({cx, pos.y, pos.z});
            co_await Engine::NextFrame{};
            ap = a.Get();
            if (!InPlay(ap) || ap != SelectedPlatform() || !ap->Prev()) {
                lost = true;
                break;
            }
        } while (std::fabs(stackPrevX - cx) >= 0.1f * d);
        // Someone else recycled, stacked or deselected the platform, so it must not be stacked
        // here.
        if (lost) break;
        const Vec3 pos = PositionOf(ap);
        ap->GetTransform().SetPosition({cx, PositionOf(ap->Prev()).y, pos.z});
        Stack();
        a = SelectedPlatform();
        if (platformToStack == 0) {
            if (!a) nextWithOffset = true;
            break;
        }
    }
    SetFreezeInput(false);
    // What is left of the count passes to SpawnPlatform, which stacks the coming platforms as they
    // appear.
    if (platformToStack > 0) stackInSpawn = true;
    stackingRoutine = {};
}

} // namespace Pellix::Game
