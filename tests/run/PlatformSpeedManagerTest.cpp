/*
 * Drives the platform speed manager frame by frame through EngineTest and checks the speeds it
 * reports. A run goes from StartManager through a ramp and slow climb to ResetManager, which stops
 * it and keeps the reached speed for the next start. Sprint, jerk and steering speed are checked
 * on top of that cycle.
 */
#include "EngineFixture.h"

#include "run/PlatformSpeedManager.h"

namespace {

using Pellix::Game::PlatformSpeedManager;

class PlatformSpeedTest : public EngineTest {
protected:
    float base = 3.0f;
    // The lambda reads base when called, so a test can change base after construction.
    PlatformSpeedManager speed{[this] { return base; }};
};

TEST_F(PlatformSpeedTest, RampsInOneSecondThenClimbsEveryThreeSeconds) {
    speed.StartManager();
    Step(30);
    EXPECT_GT(speed.NaturalSpeed, 1.0f);
    EXPECT_LT(speed.NaturalSpeed, 2.0f);
    speed.Jerk(); // refused while ramping
    EXPECT_FALSE(speed.IsJerked());
    Step(32);
    EXPECT_FLOAT_EQ(speed.NaturalSpeed, 3.0f);
    EXPECT_FALSE(speed.IsJerked());
    // With the 62 frames before it this passes second four: one second of ramp, three until the
    // first climb of 0.02.
    Step(181);
    EXPECT_NEAR(speed.NaturalSpeed, 3.02f, 1e-5f);
    speed.AddictiveSpeed = 0.5f;
    EXPECT_NEAR(speed.Speed(), 3.52f, 1e-5f);
}

// The sprint to the finish multiplies the whole speed, steering included, and ends with the run;
// the speed remembered for the next run is the one before the sprint.
TEST_F(PlatformSpeedTest, FinishSprintSpeedsTheWholeRunUntilItResets) {
    speed.StartManager();
    Step(70);
    speed.AddictiveSpeed = 0.5f;
    const float before = speed.Speed();
    speed.FinishSprint();
    EXPECT_TRUE(speed.Sprinting());
    EXPECT_NEAR(speed.Speed(), before * PlatformSpeedManager::FINISH_SPRINT, 1e-5f);
    speed.ResetManager();
    EXPECT_FALSE(speed.Sprinting());
    EXPECT_FLOAT_EQ(speed.StartSpeed(), before);
    speed.StartManager();
    Step(70);
    // Comparing with the plain sum exposes a sprint factor left over from the previous run.
    EXPECT_NEAR(speed.Speed(), speed.NaturalSpeed + speed.AddictiveSpeed, 1e-5f);
}

TEST_F(PlatformSpeedTest, ResetRemembersTheSpeedOnceAndStops) {
    speed.StartManager();
    Step(70);
    speed.AddictiveSpeed = 1.0f;
    speed.ResetManager();
    EXPECT_EQ(speed.Speed(), 0.0f);
    // 3 natural plus 1 additive.
    EXPECT_FLOAT_EQ(speed.StartSpeed(), 4.0f);
    speed.ResetManager(); // a second call does nothing
    EXPECT_FLOAT_EQ(speed.StartSpeed(), 4.0f);
    Step(200);
    EXPECT_EQ(speed.NaturalSpeed, 0.0f); // the climb stopped
}

TEST_F(PlatformSpeedTest, SlowStartSpeedPullsTheReachedSpeedTowardsTheBase) {
    struct Case {
        float reached;
        float percent;
        float expected;
    };
    // Reached 5 at 50 percent gives 5 - (5 - 3) * 0.5 = 4; 150 acts as 100, and a reached speed
    // below the base gives the base.
    const Case cases[] = {{5, 50, 4}, {5, 100, 3}, {5, 0, 5}, {5, 150, 3}, {2, 0, 3}, {0, 50, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        PlatformSpeedManager s([this] { return base; });
        // Reach the speed: ramp fully to c.reached by starting from it.
        s.SlowStartSpeed(100);
        if (c.reached > 0) {
            // Base is raised briefly so the run starts at c.reached, then restored before the
            // measured call.
            base = c.reached;
            s.SlowStartSpeed(100);
            s.StartManager();
            Step(70);
            base = 3.0f;
        }
        s.ResetManager();
        s.SlowStartSpeed(c.percent);
        EXPECT_NEAR(s.StartSpeed(), c.expected, 1e-4f);
    }
}

TEST_F(PlatformSpeedTest, JerkBurstsAndComesBackToTheSpeed) {
    speed.Jerk(); // refused: stopped
    EXPECT_FALSE(speed.IsJerked());
    speed.StartManager();
    Step(70);
    speed.Jerk();
    EXPECT_TRUE(speed.IsJerked());
    Step(1);
    EXPECT_GT(speed.NaturalSpeed, 4.0f);
    // 196 frames in all, short of the first climb, so plain 3.0 is expected.
    Step(125);
    EXPECT_FALSE(speed.IsJerked());
    EXPECT_NEAR(speed.NaturalSpeed, 3.0f, 1e-4f);
}

} // namespace
