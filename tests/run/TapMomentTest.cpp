// A tap is judged at the moment it was made, not at the frame that reads it, and answers at once:
// the swinging platform goes back to where it was at that moment and stops there in the handling
// frame, and its landing comes in that frame or the next.
#include "RunSceneFixture.h"

#include "platform/core/Time.h"

#include <cmath>

namespace {

using namespace Pellix;
using Game::STACK_STATE;
using Platforms::Platform;

class TapMomentTest : public RunSceneTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Runs until the swinging platform is in the NORMAL band against its predecessor, away from
    // the swing's bounds (so the last frame's step was a straight one); false if it never is.
    bool SwingIntoNormalBand() {
        for (int i = 0; i < 600; ++i) {
            Step();
            Platform* s = Selected();
            if (!s || !s->Prev() || constructor->PlatformToStack() > 0) continue;
            const float offset = std::fabs(X(s) - X(s->Prev())) / s->Prev()->Width();
            if (offset > 0.3f && offset < 0.45f && std::fabs(X(s)) < constructor->MoveOffset() - 0.2f) return true;
        }
        return false;
    }
    // How far a platform lies beyond its predecessor's far edge.
    static float Gap(const Platform* s) {
        if (!s || !s->Prev()) return 0;
        const Platform* p = s->Prev();
        return s->GetTransform().Position().z - p->GetTransform().Position().z - (p->Length() + s->Length()) * 0.5f;
    }
    void StartRun() {
        handler->CharacterStandUp();
        StepSeconds(1.2f); // the speed's ramp is done
    }
    // Between frames the runtime's clock reads the coming frame's start.
    static double Ago(float frames) { return Engine::Time::RealTime() - frames * kFrame; }
    static void TapAt(int finger, double moment) {
        Engine::Input::PointerDown(finger, {270, 300}, moment);
        Engine::Input::PointerUp(finger, {270, 300}, moment);
    }
};

// The offset at the tap's moment decides, and the platform stays where it was then: a NORMAL
// landing keeps that x. One frame back is where the last frame began.
TEST_F(TapMomentTest, ATapIsJudgedWhereTheSwingHadThePlatformAtItsMoment) {
    Build();
    StartRun();
    for (const float ago : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(ago);
        ASSERT_TRUE(SwingIntoNormalBand());
        Platform* s = Selected();
        const float before = X(s);
        Step();
        ASSERT_EQ(Selected(), s);
        const float now = X(s);
        ASSERT_GT(std::fabs(now - before), 0.01f) << "the platform swings";
        events.clear();
        TapAt(0, Ago(ago));
        Step();
        EXPECT_NE(Selected(), s) << "stacked in the frame that read the tap";
        const float expected = now + (before - now) * ago;
        EXPECT_NEAR(X(s), expected, 1e-4f) << "stopped where it was at the tap, in the handling frame";
        Land();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, STACK_STATE::NORMAL);
        EXPECT_NEAR(X(s), expected, 1e-4f);
        Step(2);
    }
}

// Two fingers inside one frame: the first stacks the swinging platform where it was at its moment;
// the next platform swings from that moment on, so the second finger finds it moved by the swing
// speed times the time between the two touches.
TEST_F(TapMomentTest, TwoTapsInsideOneFrameAreJudgedAtTheirOwnMoments) {
    Build();
    StartRun();
    ASSERT_TRUE(SwingIntoNormalBand());
    Platform* first = Selected();
    const float before = X(first);
    Step();
    const float now = X(first);
    Platform* second = first->Next();
    ASSERT_NE(second, nullptr);
    SetX(second, now + 0.5f); // NORMAL against the first wherever it stops
    const float secondStart = X(second);
    const bool secondRight = second->MoveSideRight;
    events.clear();
    TapAt(0, Ago(0.8f));
    TapAt(1, Ago(0.3f));
    Step();
    EXPECT_NEAR(X(first), now + (before - now) * 0.8f, 1e-4f);
    const float swung = constructor->HorizontalSpeed() * 0.5f * kFrame;
    EXPECT_NEAR(X(second), secondStart + (secondRight ? swung : -swung), 1e-4f);
    EXPECT_GT(swung, 0.005f);
    Land();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].second, first);
    EXPECT_EQ(events[1], std::make_pair(STACK_STATE::NORMAL, second));
}

// A platform that takes the swing over at a tap's moment swings from then: by the frame's end it
// has covered the time since the tap, not one frame less.
TEST_F(TapMomentTest, TheNextPlatformSwingsFromTheTapsMoment) {
    Build();
    StartRun();
    ASSERT_TRUE(SwingIntoNormalBand());
    Platform* first = Selected();
    Platform* second = first->Next();
    ASSERT_NE(second, nullptr);
    SetX(second, 0.0f);
    const bool right = second->MoveSideRight;
    TapAt(0, Ago(0.5f));
    Step();
    ASSERT_EQ(Selected(), second);
    const float swung = constructor->HorizontalSpeed() * 1.5f * kFrame;
    EXPECT_NEAR(X(second), right ? swung : -swung, 1e-4f);
    Step();
    EXPECT_NEAR(std::fabs(X(second)), swung + constructor->HorizontalSpeed() * kFrame, 1e-4f) << "then a frame a frame";
}

// Nothing to close (a NORMAL stack lies on its predecessor's edge already): dust, shake and the
// event come in the very frame that read the tap.
TEST_F(TapMomentTest, AStackWithNothingToCloseLandsInTheHandlingFrame) {
    Build();
    StartRun();
    // Past the run's first platforms, spawned before the first landing: they close the spawn gap.
    for (int k = 0; k < 12 && Gap(Selected()) > 1e-3f; ++k) {
        SetX(Selected(), X(Selected()->Prev()));
        constructor->Stack();
        Land();
        for (int i = 0; i < 300 && !Selected(); ++i) Step();
    }
    ASSERT_LT(Gap(Selected()), 1e-3f);
    ASSERT_TRUE(SwingIntoNormalBand());
    Platform* s = Selected();
    Step();
    events.clear();
    TapAt(0, Ago(0));
    Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(STACK_STATE::NORMAL, s));
    EXPECT_TRUE(s->IsStacked());
}

// The first swinging platform of a run lies a spawn gap beyond the bridge: its landing closes the
// gap within the handling frame and the next, at the opening speed and at the speeds of long runs.
TEST_F(TapMomentTest, TheFirstStackOfARunLandsWithinTwoFrames) {
    Build();
    for (const float speed : {2.5f, 5.0f, 8.0f}) {
        SCOPED_TRACE(speed);
        handler->RestartLevel();
        StartRun();
        handler->PlatformSpeed()->NaturalSpeed = speed;
        handler->PlatformSpeed()->AddictiveSpeed = 0;
        Platform* s = Selected();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->Prev() && s->Prev()->IsStacked()) << "the first swinging platform";
        SetX(s, X(s->Prev()));
        events.clear();
        constructor->Stack();
        int frames = 0;
        while (events.empty() && frames < 10) {
            Step();
            ++frames;
        }
        EXPECT_LE(frames, 2) << "dust, score and sound within two frames of the tap";
        Land();
    }
}

} // namespace
