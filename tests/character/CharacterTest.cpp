/*
 * Drives the real character through standing, running, jumping, falling, steering, kicking,
 * guarding and winning, and checks its state after counted frames. Each test sets up ground, makes
 * the character and lets some frames pass before asking for actions, because actions are refused
 * in the air. Times are counted in frames of 1/60 s, with a few frames of tolerance where an exact
 * frame does not matter. The bridge's speed is a number on the fake link, which a test may change
 * in the middle of an action.
 */
#include "CharacterFixture.h"

#include "character/CharacterAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/routines/TaskManager.h"

using namespace Pellix;
using CharacterSystem::CharacterAction;
using CharacterSystem::JumpState;
using Pellix::Tests::CharacterTest;

TEST_F(CharacterTest, StandsUpOnTheBridgeAndReportsItOnce) {
    MakeBridge();
    MakeCharacter();
    int standUps = 0;
    Engine::Connection c = character->OnStandUp.Subscribe([&] { ++standUps; });
    Step(90);
    EXPECT_EQ(standUps, 1);
    EXPECT_TRUE(Movement().Grounded());
    EXPECT_EQ(Movement().State(), JumpState::Stable);
    EXPECT_NEAR(Y(), 0.0f, 1e-4f);
    EXPECT_EQ(character->Animation()->GetAnimator()->CurrentStateName(), "Run");
    // Running plays footsteps from the clip's events.
    link.speed = 3;
    Step(60);
    EXPECT_GE(SoundCount("set:footsteps"), 3);
}

// The jump is measured in track, not in time: 3 units take 1 s at speed 3, which is 60 frames, and
// 0.5 s at speed 6, which is 30. The peak must stay near 2 at both speeds.
TEST_F(CharacterTest, AJumpCoversItsDistanceOfTrackWhateverTheSpeed) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    struct Case {
        float speed;
        int frames; // 3 units of track at this speed, in 1/60 s frames
    };
    for (const Case& c : {Case{3.0f, 60}, Case{6.0f, 30}}) {
        link.speed = c.speed;
        character->MakeAction(CharacterAction::Jump);
        ASSERT_EQ(Movement().State(), JumpState::JumpUp);
        float peak = 0;
        const int frames = StepUntil([&] {
            // The height is sampled inside the condition, so it is taken before each step and once
            // more on landing.
            peak = std::max(peak, Y());
            return Movement().State() == JumpState::Stable;
        });
        EXPECT_NEAR(frames, c.frames, 2) << c.speed;
        EXPECT_NEAR(peak, 2.0f, 0.15f) << c.speed;
        Step(2);
        EXPECT_NEAR(Y(), 0.0f, 1e-4f);
    }
    EXPECT_EQ(SoundCount("jump_start"), 2);
    EXPECT_EQ(SoundCount("jump_grounded"), 2);
}

TEST_F(CharacterTest, AStoppedBridgeHoldsAJumpAtItsHeightAndTheCharacterAtItsX) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    link.speed = 3;
    character->MakeAction(CharacterAction::Jump);
    // Fifteen frames at speed 3 cover 0.75 of the jump's 3 units, so the bridge stops while the
    // character is still well in the air.
    Step(15);
    link.speed = 0;
    const Engine::Vec3 held = character->GetTransform().Position();
    // A whole second passes with no track covered. A jump that ran on time would have landed by
    // now.
    Step(60);
    EXPECT_EQ(Movement().State(), JumpState::JumpUp);
    EXPECT_NEAR(Y(), held.y, 1e-5f);
    EXPECT_NEAR(character->GetTransform().Position().x, held.x, 1e-5f);
}

TEST_F(CharacterTest, WalkingOffTheBridgeFallsAndGroundReturningSavesIt) {
    // This platform spans z = 7 to 9.
    MakePlatform(8); // far ahead: no ground under the character
    MakeCharacter();
    int falls = 0;
    Engine::Connection c = Movement().OnFallEvent.Subscribe([&] { ++falls; });
    Step();
    EXPECT_EQ(Movement().State(), JumpState::PreFalling);
    // Ground under the feet again before the fall is final: back to Stable, snapped up.
    Engine::GameObject* floor = Make("Floor");
    // The centre at -0.5 plus half the height of 0.2 puts the floor's top at y = -0.4, the height
    // the character must be snapped to.
    floor->AddComponent<Engine::BoxCollider>(Engine::Vec3{0, -0.5f, 0}, Engine::Vec3{4, 0.2f, 4});
    Step(3);
    EXPECT_EQ(Movement().State(), JumpState::Stable);
    EXPECT_NEAR(Y(), -0.4f, 1e-4f);
    Engine::GameObject::Destroy(floor);
    // -0.4 to -3 at 10 units per second: final after about 0.26 s, raised once.
    const int frames = StepUntil([&] { return falls > 0; });
    EXPECT_NEAR(frames, 17, 2);
    // Half a second more of falling shows that the event is not raised again on later frames.
    Step(30);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(Movement().State(), JumpState::Falling);
    // A falling character accepts no jump.
    character->MakeAction(CharacterAction::Jump);
    EXPECT_EQ(Movement().State(), JumpState::Falling);
}

// Ground counts only when it is stacked and has no rigidbody. All three platforms lie in the same
// place under the character, so position alone cannot explain the different results.
TEST_F(CharacterTest, UnstackedAndTumblingPlatformsAreNoGround) {
    struct Case {
        const char* name;
        bool stacked;
        bool tumbling;
    };
    for (const Case& c : {Case{"sliding in", false, false}, Case{"dropped", true, true}, Case{"stacked", true, false}}) {
        Engine::GameObject* object = &MakePlatform(0, 0, c.stacked)->GetGameObject();
        if (c.tumbling) {
            auto* body = object->AddComponent<Engine::Rigidbody>();
            // Without gravity the platform stays under the feet, so it is the body itself that
            // must disqualify it, not its having dropped away.
            body->SetUseGravity(false);
        }
        MakeCharacter();
        Step();
        EXPECT_EQ(Movement().Grounded(), !c.stacked || c.tumbling ? false : true) << c.name;
        Engine::GameObject::Destroy(object);
        Engine::GameObject::Destroy(&character->GetGameObject());
        // The platform has just been destroyed; left in the list, it would be linked to the next
        // case's platform.
        bridge.clear();
        Step();
    }
}

TEST_F(CharacterTest, FollowsTheStackedLineSidewaysAndSteersAtTheSlidingPlatform) {
    // The bridge bends to x = 1 after the character's platform.
    MakePlatform(0, 0);
    MakePlatform(2, 1);
    Platforms::Platform* sliding = MakePlatform(4, 1, false);
    // Making a platform sets only the link's first one, so the platform to steer at has to be
    // selected by hand.
    link.selected = sliding;
    MakeCharacter();
    link.speed = 3;
    Step(30);
    EXPECT_GT(character->GetTransform().Position().x, 0.05f);
    EXPECT_GT(Movement().CurrentVelocity().x, 0.2f);
    EXPECT_EQ(Movement().LastGroundPlatform(), bridge[0]); // its successor is stacked
    // The sliding platform swings away: the heading follows it.
    sliding->GetTransform().SetPosition({-3, 0, 4});
    // The run moves on by one platform: the second becomes the first and loses its link back. Its
    // successor is not stacked, so the heading must come from the sliding platform, now at x = -3,
    // and turn negative.
    link.first = bridge[1];
    bridge[1]->SetPrev(nullptr);
    Step(30);
    EXPECT_LT(Movement().ForceVelocity().x, 0.0f);
}

TEST_F(CharacterTest, ActionsNeedGroundAndRepeatsAreRefused) {
    MakePlatform(8);
    MakeCharacter();
    // Two frames are too few for the fall to become final, so this covers the early fall, where
    // the ground could still return.
    Step(2); // in the air (PreFalling)
    character->MakeAction(CharacterAction::Attack);
    character->MakeAction(CharacterAction::Defend);
    character->MakeAction(CharacterAction::Jump);
    EXPECT_FALSE(character->IsAttacking());
    EXPECT_FALSE(character->IsDefending());
    EXPECT_EQ(Movement().State(), JumpState::PreFalling);
}

TEST_F(CharacterTest, AKickLastsUntilItsEndEventAndIsNotRestarted) {
    MakeBridge();
    MakeCharacter();
    Step(60);
    Engine::Animator& animator = *character->Animation()->GetAnimator();
    character->MakeAction(CharacterAction::Attack);
    EXPECT_TRUE(character->IsAttacking());
    Step(2);
    ASSERT_EQ(animator.CurrentStateName(), "Attack");
    character->MakeAction(CharacterAction::Attack); // refused: no second trigger waits
    // A trigger left set would start a second kick as soon as the first one ended.
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    const int frames = StepUntil([&] { return !character->IsAttacking(); });
    // Two frames have already passed since the kick began, so 25 more make 27, which is 0.45 s.
    EXPECT_NEAR(frames, 25, 3); // the kick-end event at 0.45 s
    EXPECT_EQ(SoundCount("set:kick"), 1);
    // A jump that cuts a kick short still ends it.
    character->MakeAction(CharacterAction::Attack);
    // Three frames are far short of the 27 a kick needs, so its own end event cannot be what
    // clears the attack below.
    Step(3);
    character->MakeAction(CharacterAction::Jump);
    link.speed = 3;
    Step(3);
    EXPECT_FALSE(character->IsAttacking());
}

TEST_F(CharacterTest, ADefenceLastsItsTimeAndATearDownCancelsItsEnd) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    character->MakeAction(CharacterAction::Defend);
    EXPECT_TRUE(character->IsDefending());
    EXPECT_TRUE(character->Animation()->GetAnimator()->GetBool("Defend"));
    Step(60);
    character->MakeAction(CharacterAction::Defend); // refused: does not extend the guard
    // 60 + 62 = 122 frames, just past the 120 of a 2 s guard. Had the second request restarted the
    // time, the guard would last until frame 180.
    Step(62);
    EXPECT_FALSE(character->IsDefending());
    EXPECT_FALSE(character->Animation()->GetAnimator()->GetBool("Defend"));

    // Guard up, run torn down after 1.5 s, next run guards at once: the first guard's end (due at
    // 2 s) must not cut the second short.
    character->MakeAction(CharacterAction::Defend);
    Step(90);
    character->ResetManager();
    EXPECT_FALSE(character->IsDefending());
    EXPECT_FALSE(character->GetGameObject().ActiveSelf());
    // The same character is started again without another InitManager call, so anything still
    // pending from the first run could reach this one.
    character->StartManager();
    Step(2);
    character->MakeAction(CharacterAction::Defend);
    // The first guard was due to end 120 frames after it began, and this check comes at 90 + 2 +
    // 60 = 152. The second guard began at 92 and runs to 212, so it must still be up.
    Step(60);
    EXPECT_TRUE(character->IsDefending());
}

TEST_F(CharacterTest, VictoryStopsActionsAndTurnsTheModelUntilTheNextRun) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    character->Victory();
    // A victory counts as dead too, which is why the kick asked for next is refused.
    EXPECT_TRUE(character->IsDead());
    character->MakeAction(CharacterAction::Attack);
    EXPECT_FALSE(character->IsAttacking());
    Step();
    Engine::Transform* model = character->GetTransform().Find("Model");
    ASSERT_NE(model, nullptr);
    // The model ends half a turn round from its heading in the run.
    EXPECT_NEAR(std::fabs(model->EulerAngles().y - 180.0f), 0.0f, 0.5f);
    character->ResetManager();
    character->StartManager();
    link.speed = 2;
    // One frame has to be enough to undo the half turn.
    Step();
    EXPECT_NEAR(model->Rotation().y, 0.0f, 1e-3f); // facing its heading (0, 0, 1) again
}
