/*
 * Feeds pointer, key and slide events straight into Input and checks what each following Step
 * makes visible for one frame.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"

using namespace Pellix::Engine;

TEST_F(EngineTest, ATapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    Input::PointerDown(0, {10, 20});
    Input::PointerUp(0, {10, 20});
    Input::PointerDown(1, {30, 40}); // a second finger in the same frame
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 0's release was queued before the first Step but shows only now; had both been merged
    // into one frame, a reader would miss the Began or the Ended.
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The remaining finger moves down to index 0, so a finger must be followed by its fingerId and
    // not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(EngineTest, KeysAndSlidesLastOneFrame) {
    Input::KeyPress(KeyCode::Escape);
    Input::SlideGesture(SlideDirection::Up);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::Slide(), SlideDirection::Up);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::Slide(), SlideDirection::None);
    EXPECT_FALSE(Input::IsPointerOverUI({1, 1})) << "no interface hook yet";
}
