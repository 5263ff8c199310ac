/*
 * Checks timed callbacks by starting tasks on the shared runner and stepping the engine frame by
 * frame, 60 frames to a second. The callbacks count into locals captured by reference, so a task
 * that could still fire must not outlive its counter.
 */
#include "EngineFixture.h"

#include "platform/core/Scene.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/TaskManager.h"

using namespace Pellix::Engine;
using namespace Pellix::Tasks;

TEST_F(EngineTest, GameTimerWaitsOutAPauseAndASlowDown) {
    int fired = 0;
    TaskManager::StartTask(GameTimerTask(3.0f, [&] { ++fired; }));
    Step(60); // 1 s at full speed
    Time::SetTimeScale(0);
    Step(600); // 10 paused seconds count for nothing
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(0.5f);
    Step(230); // 1.92 s of game time: not yet
    EXPECT_EQ(fired, 0);
    // Ten more frames' worth of game time at half speed: 1 s + 250 frames / 60 * 0.5 = 3.08 s,
    // just past the 3 s due.
    Step(20);
    EXPECT_EQ(fired, 1);
    Step(600);
    EXPECT_EQ(fired, 1) << "fires once";
}

TEST_F(EngineTest, RealTimeTimerIgnoresThePause) {
    int fired = 0;
    Time::SetTimeScale(0);
    TaskManager::StartTask(GameTimerTask(1.0f, [&] { ++fired; }, true));
    Step(61);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, CycleTaskCallsBeforeEachWait) {
    struct Case {
        int count;
        int afterStart;
        int afterOneSecond;
    };
    // With a 0.2 s wait, three calls fall at 0, 0.2 and 0.4 s; -1 repeats without end, so the
    // sixth falls at 1.0 s.
    for (const Case c : {Case{0, 0, 0}, Case{3, 1, 3}, Case{-1, 1, 6}}) {
        int calls = 0;
        const RoutineHandle h = TaskManager::StartTask(CycleTask(c.count, 0.2f, [&] { ++calls; }));
        EXPECT_EQ(calls, c.afterStart) << c.count;
        Step(61);
        EXPECT_EQ(calls, c.afterOneSecond) << c.count;
        // Ends the endless cycle before the counter it captured goes out of scope.
        TaskManager::StopTask(h);
    }
}

TEST_F(EngineTest, TaskRunnerIsRecreatedAfterASceneChange) {
    rt.RegisterScene("Next", [](Scene&) {});
    TaskManager::StopTask(RoutineHandle{}); // a null handle does nothing
    int oldFired = 0;
    TaskManager& first = TaskManager::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "Task Manager");
    TaskManager::StartTask(GameTimerTask(0.5f, [&] { ++oldFired; }));
    rt.LoadSceneNow("Next");
    Step(120);
    EXPECT_EQ(oldFired, 0) << "a routine of the unloaded runner never resumes";

    int newFired = 0;
    TaskManager::StartTask(GameTimerTask(0.5f, [&] { ++newFired; }));
    // The new scene's builder is empty, so this runner came from the StartTask above.
    EXPECT_NE(rt.ActiveScene().Find("Task Manager"), nullptr);
    Step(40);
    EXPECT_EQ(newFired, 1);
}
