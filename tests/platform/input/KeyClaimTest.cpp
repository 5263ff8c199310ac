/*
 * Checks who may see a key press once an owner has claimed the key. A claim hides the press from
 * GetKeyDown and from every ConsumeKeyDown call but the holder's, and consuming takes the press
 * for the rest of the frame. Claims and presses are static state in Input, and a press becomes
 * visible only after a Step.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"

using namespace Pellix::Engine;

namespace {

class KeyClaimTest : public EngineTest {
protected:
    // Claims would otherwise outlive the test and hide keys in the next one, held by addresses
    // that no longer belong to anything.
    ~KeyClaimTest() override { Input::Reset(); }
    void Press(KeyCode key = KeyCode::Escape) {
        Input::KeyPress(key);
        Step();
    }
    // Both are 0 because only the address identifies an owner; as separate members they can't
    // share one.
    const int layer = 0, upper = 0; // two owners (their addresses)
};

} // namespace

TEST_F(KeyClaimTest, AClaimedKeyReachesOnlyItsOwner) {
    Input::ClaimKey(KeyCode::Escape, &layer);
    Press();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape)) << "not for a reader without the claim";
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape, &upper));
    EXPECT_TRUE(Input::ConsumeKeyDown(KeyCode::Escape, &layer));
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape, &layer)) << "one press, taken once";
    Press(KeyCode::W);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W)) << "other keys stay free";
}

TEST_F(KeyClaimTest, ReleasingKeepsThisFramesPressHidden) {
    Input::ClaimKey(KeyCode::Escape, &layer);
    Press();
    Input::ReleaseKey(KeyCode::Escape, &layer); // the layer closed without reading the key
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the rest of this frame";
    // This needs a new frame: the release took effect at once, but the old press stays hidden
    // until the next Step.
    Press();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the next press is the game's";
    // Releasing a claim one does not hold hides nothing.
    Input::ReleaseKey(KeyCode::Escape, &upper);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(KeyClaimTest, ConsumingAFreeKeyHidesItForTheRestOfTheFrame) {
    Press();
    EXPECT_TRUE(Input::ConsumeKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape)) << "no press this frame";
}

TEST_F(KeyClaimTest, TheLatestClaimHoldsTheKeyUntilReleased) {
    Input::ClaimKey(KeyCode::Escape, &layer);
    Input::ClaimKey(KeyCode::Escape, &upper);
    Press();
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape, &layer));
    EXPECT_TRUE(Input::ConsumeKeyDown(KeyCode::Escape, &upper));
    // Claims stack: releasing the upper one uncovers the layer's claim, which was never released.
    Input::ReleaseKey(KeyCode::Escape, &upper);
    Press();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the earlier claim holds it again";
    EXPECT_TRUE(Input::ConsumeKeyDown(KeyCode::Escape, &layer));
    Input::ClaimKey(KeyCode::Escape, &layer);
    Input::Reset();
    Press();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "a reset forgets every claim";
}
