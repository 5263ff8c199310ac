/*
 * Checks when routines resume within a frame, which clock their waits follow, and how they end.
 * Each test starts coroutines on a component, moves time on with Step or Runtime::Frame, and reads
 * a counter, flag or log that the coroutine writes through a pointer. Starting a routine already
 * runs it to its first wait, so a counter that steps once per frame reads one more than the number
 * of frames. Handles returned by StartRoutine are used to stop a routine, to await it, or to ask
 * the scheduler whether it still runs.
 */
#include "EngineFixture.h"

#include "platform/routines/RoutineScheduler.h"

#include <memory>
#include <vector>

using namespace Pellix::Engine;

namespace {

// Has no behaviour of its own; it only gives routines an owner.
struct Host : Component {};

// Never ends by itself: it counts once when started and once per frame until it is stopped.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine SetAfterGameSeconds(float s, bool* flag) {
    co_await WaitForSeconds{s};
    *flag = true;
}

Routine SetAfterRealSeconds(float s, bool* flag) {
    co_await WaitForSecondsRealtime{s};
    *flag = true;
}

// Frames of 1/60 s until the flag turns on, or -1 past the limit.
int FramesUntil(Runtime& rt, const bool& flag, int limit = 2000) {
    // `flag` refers to the variable the routine writes, so it is read afresh after each frame. A
    // flag set during the first frame gives 1.
    for (int i = 1; i <= limit; ++i) {
        rt.Frame(1.0f / 60.0f);
        if (flag) return i;
    }
    return -1;
}

} // namespace

// One row of the clock test. With frames of 1/60 s, a one-second game wait at scale 0.5 gains
// 1/120 s per frame and takes 120 frames; at scale 0 it gains nothing and never ends.
struct WaitCase {
    const char* name;
    float timeScale;
    bool realTime;
    int expectedFrames; // -1: never within the limit
};

// GoogleTest finds this by overload and prints the row's name instead of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitsFollowTheRightClock) {
    const WaitCase& c = GetParam();
    auto* host = Make("host")->AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine(c.realTime ? SetAfterRealSeconds(1.0f, &done) : SetAfterGameSeconds(1.0f, &done));
    // 600 frames are ten seconds, five times the longest wait expected to end, so -1 means the
    // wait is really stuck.
    const int frames = FramesUntil(rt, done, 600);
    if (c.expectedFrames < 0) {
        EXPECT_EQ(frames, -1);
    } else {
        // Adding up 1/60 as a float can reach the full second a frame early or late.
        EXPECT_NEAR(frames, c.expectedFrames, 1);
    }
}

// The lambda at the end names each test after its row, so row names must be unique and hold only
// characters GoogleTest accepts in a test name, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaitTest,
                         ::testing::Values(WaitCase{"GameFullSpeed", 1.0f, false, 60}, WaitCase{"GameHalfSpeed", 0.5f, false, 120},
                                           WaitCase{"GamePaused", 0.0f, false, -1}, WaitCase{"RealIgnoresPause", 0.0f, true, 60},
                                           WaitCase{"RealIgnoresSlowDown", 0.5f, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RoutineRunsAtOnceThenOncePerFrameAfterUpdate) {
    struct Order : Component {
        std::vector<char>* log;
        void Update() override { log->push_back('U'); }
        void LateUpdate() override { log->push_back('L'); }
    };
    std::vector<char> log;
    auto* host = Make("host")->AddComponent<Order>();
    // `log` has no initial value, so it must be set before the first frame, whose Update writes
    // through it.
    host->log = &log;
    // The log comes in as a parameter because a coroutine copies its parameters into its frame,
    // while captures stay behind in the lambda object.
    auto body = [](std::vector<char>* l) -> Routine {
        for (;;) {
            l->push_back('R');
            co_await NextFrame{};
        }
    };
    auto endOfFrame = [](std::vector<char>* l) -> Routine {
        for (;;) {
            co_await WaitForEndOfFrame{};
            l->push_back('E');
        }
    };
    host->StartRoutine(body(&log));
    host->StartRoutine(endOfFrame(&log));
    // Only `body` has logged so far: it writes before its first wait, while `endOfFrame` waits
    // first.
    EXPECT_EQ(log, (std::vector<char>{'R'}));
    Step(2);
    // After the R from the start, each frame adds U, R, L, E: a NextFrame wait resumes between
    // Update and LateUpdate, an end-of-frame wait after LateUpdate.
    EXPECT_EQ(log, (std::vector<char>{'R', 'U', 'R', 'L', 'E', 'U', 'R', 'L', 'E'}));
}

// Routines due in a frame resume in the order they started, whichever slots earlier routines
// left free: the same starts play the same way after any history (a run after other runs).
TEST_F(EngineTest, DueRoutinesResumeInTheOrderTheyStarted) {
    auto* host = Make("host")->AddComponent<Host>();
    auto tagged = [](std::vector<char>* l, char tag) -> Routine {
        for (;;) {
            co_await NextFrame{};
            l->push_back(tag);
        }
    };
    auto endOfFrame = [](std::vector<char>* l, char tag) -> Routine {
        for (;;) {
            co_await WaitForEndOfFrame{};
            l->push_back(tag);
        }
    };
    for (bool atEndOfFrame : {false, true}) {
        SCOPED_TRACE(atEndOfFrame ? "end of frame" : "routine phase");
        auto start = [&](std::vector<char>* l, char tag) {
            return host->StartRoutine(atEndOfFrame ? endOfFrame(l, tag) : tagged(l, tag));
        };
        std::vector<char> log;
        // A history: routines started and stopped, leaving free slots in an odd order.
        std::vector<RoutineHandle> old;
        for (int i = 0; i < 6; ++i) old.push_back(start(&log, 'x'));
        // The order is neither rising nor falling, so slots handed out again are unlikely to match
        // the start order by luck.
        for (int i : {4, 1, 3, 0, 5, 2}) host->StopRoutine(old[static_cast<size_t>(i)]);
        const RoutineHandle a = start(&log, 'a');
        start(&log, 'b');
        start(&log, 'c');
        host->StopRoutine(a); // its slot is the next one handed out
        start(&log, 'd');
        start(&log, 'e');
        log.clear();
        Step(2);
        // `a` was stopped before any frame and logs nothing. `d` must come after `b` and `c` even
        // if it sits in the slot `a` left.
        EXPECT_EQ(log, (std::vector<char>{'b', 'c', 'd', 'e', 'b', 'c', 'd', 'e'}));
        // These routines point at this pass's `log`, so they must be stopped before it goes out of
        // scope and the next pass steps frames.
        host->StopAllRoutines();
    }
}

TEST_F(EngineTest, RoutineOfDestroyedOrDeactivatedObjectNeverResumes) {
    for (bool destroy : {true, false}) {
        auto* go = Make("owner");
        auto* host = go->AddComponent<Host>();
        int count = 0;
        // The routine's frame holds a heap object: a resumed or leaked frame shows under ASan.
        auto body = [](int* c) -> Routine {
            auto guard = std::make_unique<int>(7);
            for (;;) {
                *c += *guard / 7;
                co_await NextFrame{};
            }
        };
        const RoutineHandle h = host->StartRoutine(body(&count));
        Step(2);
        // One step at the start and one for each of the two frames.
        EXPECT_EQ(count, 3);
        if (destroy) {
            GameObject::Destroy(go);
        } else {
            go->SetActive(false);
            EXPECT_FALSE(RoutineScheduler::Instance().Running(h)) << "deactivation stops at once";
        }
        Step(5);
        // Allows one last step after the 3 already counted; a routine still running would reach 8
        // after five more frames.
        EXPECT_LE(count, 4) << (destroy ? "destroyed" : "deactivated");
        EXPECT_FALSE(RoutineScheduler::Instance().Running(h));
        if (!destroy) {
            go->SetActive(true);
            Step(2);
            EXPECT_LE(count, 4) << "reactivation does not revive a stopped routine";
        }
    }
}

TEST_F(EngineTest, StopByHandleIgnoresNullAndEndedHandles) {
    auto* host = Make("host")->AddComponent<Host>();
    int count = 0;
    const RoutineHandle running = host->StartRoutine(CountFrames(&count));
    bool flag = false;
    const RoutineHandle ended = host->StartRoutine(SetAfterGameSeconds(0.01f, &flag));
    Step(3);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(RoutineScheduler::Instance().Running(ended));
    // A new routine may reuse the ended one's slot: the stale handle must not stop it.
    int other = 0;
    const RoutineHandle reuse = host->StartRoutine(CountFrames(&other));
    host->StopRoutine(ended);
    host->StopRoutine(RoutineHandle{});
    EXPECT_TRUE(RoutineScheduler::Instance().Running(reuse));
    host->StopRoutine(running);
    // Read after the stop, so the two frames that follow must add nothing.
    const int before = count;
    Step(2);
    EXPECT_EQ(count, before);
    // One at the start plus two frames, which shows that neither the stale handle nor the null one
    // stopped it.
    EXPECT_EQ(other, 3);
}

TEST_F(EngineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    auto* host = Make("host")->AddComponent<Host>();
    struct Ctx {
        RoutineHandle self;
        int steps = 0;
    } ctx;
    auto body = [](Ctx* c, Host* h) -> Routine {
        // StartRoutine returns the handle only after the body has run to its first wait, so
        // waiting here lets `self` be filled in before it is used below.
        co_await NextFrame{};
        ++c->steps;
        h->StopRoutine(c->self);
        ++c->steps; // runs on until the wait
        co_await NextFrame{};
        ++c->steps;
    };
    ctx.self = host->StartRoutine(body(&ctx, host));
    Step(4);
    EXPECT_EQ(ctx.steps, 2);
}

TEST_F(EngineTest, NestedRoutinesAndAwaitingHandles) {
    auto* host = Make("host")->AddComponent<Host>();
    std::vector<int> log;
    auto inner = [](std::vector<int>* l) -> Routine {
        l->push_back(2);
        co_await NextFrame{};
        l->push_back(3);
    };
    // `inner` is a capture and so lives in the lambda object, not in the coroutine's frame:
    // `outer` must still exist when the routine reaches it.
    auto outer = [inner](std::vector<int>* l) -> Routine {
        l->push_back(1);
        // The nested routine starts without losing a frame, so 2 is logged during StartRoutine,
        // and 4 follows in the same frame that logs 3.
        co_await inner(l);
        l->push_back(4);
    };
    host->StartRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));

    bool timerDone = false;
    const RoutineHandle timer = host->StartRoutine(SetAfterGameSeconds(0.5f, &timerDone));
    bool after = false;
    auto waiter = [](RoutineHandle h, bool* timerFlag, bool* out) -> Routine {
        // Unlike awaiting a Routine, this waits for one that was started separately and runs on
        // its own.
        co_await h;
        EXPECT_TRUE(*timerFlag);
        *out = true;
    };
    host->StartRoutine(waiter(timer, &timerDone, &after));
    const int frames = FramesUntil(rt, after);
    // Half a second is 30 frames of 1/60 s; 30 to 32 leaves room for rounding and for the waiter
    // to notice the end.
    EXPECT_NEAR(frames, 31, 1);

    int flips = 0;
    bool go = false;
    auto until = [](bool* cond, int* out) -> Routine {
        // The predicate holds a pointer, so it sees `go` change after the routine has started.
        co_await WaitUntil{[cond] { return *cond; }};
        ++*out;
    };
    host->StartRoutine(until(&go, &flips));
    Step(3);
    EXPECT_EQ(flips, 0);
    go = true;
    Step();
    EXPECT_EQ(flips, 1);
}

TEST_F(EngineTest, StoppingAnOuterRoutineDestroysTheNestedFrame) {
    auto* host = Make("host")->AddComponent<Host>();
    int innerSteps = 0;
    auto inner = [](int* n) -> Routine {
        // Owned by the nested frame, so a leak checker would notice if stopping the outer routine
        // left that frame behind.
        auto guard = std::make_unique<int>(1);
        for (;;) {
            *n += *guard;
            co_await NextFrame{};
        }
    };
    auto outer = [inner](int* n) -> Routine { co_await inner(n); };
    const RoutineHandle h = host->StartRoutine(outer(&innerSteps));
    Step(2);
    // Only the outer routine has a handle, so this stop has to reach the inner one through it.
    host->StopRoutine(h);
    Step(2);
    // One step at the start and two frames; the two frames after the stop add nothing.
    EXPECT_EQ(innerSteps, 3);
}
