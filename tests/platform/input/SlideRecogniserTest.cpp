// One recogniser turns every source's drags into slides: its thresholds, and a scripted or
// recorded drag (down, move, up through the engine input) sliding as a live one does.
#include "EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SlideRecogniser.h"

using namespace Pellix::Engine;

namespace {

// Screen 540x960: a slide needs 0.12 x 960 = 115.2 pixels of vertical travel.
TEST(SlideRecogniserTest, DistanceTimeAndDirectionDecide) {
    struct Case {
        const char* name;
        Vec2 from, to;
        double seconds;
        SlideDirection expected;
    };
    const Case cases[] = {
        {"up, far and fast", {270, 200}, {270, 600}, 0.2, SlideDirection::Up},
        {"down (screen y grows upwards)", {270, 600}, {270, 200}, 0.2, SlideDirection::Down},
        {"just long enough", {270, 200}, {270, 315.2f}, 0.2, SlideDirection::Up},
        {"just too short", {270, 200}, {270, 315.1f}, 0.2, SlideDirection::None},
        {"at the time limit", {270, 200}, {270, 600}, SlideRecogniser::MAX_SECONDS, SlideDirection::Up},
        {"too slow", {270, 200}, {270, 600}, SlideRecogniser::MAX_SECONDS + 0.01, SlideDirection::None},
        {"steep enough", {270, 200}, {369, 400}, 0.2, SlideDirection::Up},
        {"twice as high as wide is not steep enough", {270, 200}, {370, 400}, 0.2, SlideDirection::None},
        {"sideways", {100, 300}, {500, 320}, 0.2, SlideDirection::None},
        {"a tap", {270, 300}, {270, 300}, 0.0, SlideDirection::None},
        {"a clock gone back", {270, 200}, {270, 600}, -0.1, SlideDirection::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlideRecogniser::Classify(c.from, c.to, c.seconds, 960), c.expected) << c.name;
    }
}

TEST(SlideRecogniserTest, EachFingerHasItsOwnDragAndACancelledOneMakesNone) {
    SlideRecogniser r;
    r.Down(0, {100, 100}, 1.0);
    r.Down(1, {400, 800}, 1.1);
    EXPECT_EQ(r.Up(1, {400, 500}, 1.3, 960).direction, SlideDirection::Down);
    const SlideRecogniser::Slide up = r.Up(0, {110, 500}, 1.4, 960);
    EXPECT_EQ(up.direction, SlideDirection::Up);
    EXPECT_FLOAT_EQ(up.start.y, 100);
    EXPECT_EQ(r.Up(0, {110, 900}, 1.5, 960).direction, SlideDirection::None) << "a finger that is not down";
    r.Down(2, {100, 100}, 2.0);
    r.Cancel(2);
    EXPECT_EQ(r.Up(2, {100, 600}, 2.1, 960).direction, SlideDirection::None);
    r.Down(3, {100, 100}, 3.0);
    r.Down(3, {100, 500}, 3.5); // down again: the drag starts over
    EXPECT_EQ(r.Up(3, {100, 520}, 3.6, 960).direction, SlideDirection::None);
}

// A script's down, move and up (the recording of a live drag) slide through the engine input; the
// time between them is the touches' own, whatever frames they fall in.
TEST_F(EngineTest, ADragGivenAsTouchesSlidesOnce) {
    Screen::SetSize(540, 960);
    const double t0 = Time::RealTime();
    Input::PointerDown(0, {270, 300}, t0);
    Step();
    Input::PointerMove(0, {272, 500}, t0 + 0.1);
    Step();
    EXPECT_EQ(Input::Slide(), SlideDirection::None) << "not before the finger lifts";
    Input::PointerUp(0, {272, 700}, t0 + 0.2);
    Step();
    EXPECT_EQ(Input::Slide(), SlideDirection::Up);
    EXPECT_EQ(Input::SlideFinger(), 0);
    EXPECT_FLOAT_EQ(Input::SlideStart().y, 300);
    Step();
    EXPECT_EQ(Input::Slide(), SlideDirection::None) << "one gesture, one slide";

    // The same drag held too long is no slide, even if the frames between were few.
    Input::PointerDown(0, {270, 300}, Time::RealTime());
    Step();
    Input::PointerUp(0, {270, 700}, Time::RealTime() + 0.7);
    Step();
    EXPECT_EQ(Input::Slide(), SlideDirection::None);

    // A slide given as such (the wheel, a key) names no finger.
    Input::SlideGesture(SlideDirection::Down);
    Step();
    EXPECT_EQ(Input::Slide(), SlideDirection::Down);
    EXPECT_EQ(Input::SlideFinger(), -1);
}

// Every touch keeps the moment it was made; a tap whose up waits a frame keeps its own.
TEST_F(EngineTest, TouchesKeepTheirMoments) {
    const double start = Time::RealTime();
    Input::PointerDown(0, {10, 10}, start - 0.004);
    Input::PointerUp(0, {10, 10}, start - 0.002);
    Input::PointerDown(1, {20, 20}); // no moment given: now, the coming frame's start
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).time, start - 0.004);
    EXPECT_DOUBLE_EQ(Input::GetTouch(1).time, start);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).time, start - 0.002);
}

} // namespace
