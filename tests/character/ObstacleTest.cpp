/*
 * Drives the obstacles and flying pickups against a character in a stepped physics scene, checking
 * what breaks, who dies and what the run is told. A typical test instantiates a template, places
 * it by position, advances frames with Step, then reads the component's state beside the counters
 * in link and the recorded sounds. Those counters build up through a test, so loops that reuse one
 * clear it for each case. A step is a sixtieth of a second, and the distances and waits in the
 * tests are worked out from that.
 */
#include "CharacterFixture.h"

#include "character/CharacterAnimation.h"
#include "character/Gates.h"
#include "character/Golem.h"
#include "character/Jumper.h"
#include "character/Skeleton.h"
#include "character/Snages.h"
#include "character/Stone.h"
#include "platform/anim/Animator.h"

#include <functional>

using namespace Pellix;
using CharacterSystem::CharacterAction;
using Game::DeathType;
using Pellix::Tests::CharacterTest;

namespace {

// Returns the answer of the first matching component. An object with none of the five gives false,
// the same answer as an unbroken obstacle, so the result alone cannot tell the two apart.
bool IsBroken(Engine::GameObject& o) {
    if (auto* g = o.GetComponent<Specials::Golem>()) return g->IsBroken();
    if (auto* s = o.GetComponent<Specials::Skeleton>()) return s->IsBroken();
    if (auto* g = o.GetComponent<Specials::Gates>()) return g->IsDefeated();
    if (auto* s = o.GetComponent<Specials::Stone>()) return s->IsBroken();
    if (auto* j = o.GetComponent<Specials::Jumper>()) return j->IsBroken();
    return false;
}

} // namespace

// Every obstacle against the character's three states at the moment of contact.
TEST_F(CharacterTest, ContactBreaksWhileKickingOrGuardingAndKillsOtherwise) {
    struct Obstacle {
        const char* name;
        bool breakable;
        DeathType type; // None: records none (the ghost)
    };
    const Obstacle obstacles[] = {{"Golem", true, DeathType::Golem},   {"Skeleton", true, DeathType::Skeleton},
                                  {"Gates", true, DeathType::Gate},    {"Stone", true, DeathType::Stone},
                                  {"Jumper", true, DeathType::Jumper}, {"Ghost", false, DeathType::None}};
    // None is the unguarded state. With six obstacles and three actions the loops run 18 cases,
    // all on the one bridge, each with a new character and obstacle.
    const CharacterAction guards[] = {CharacterAction::None, CharacterAction::Attack, CharacterAction::Defend};
    MakeBridge();
    for (const Obstacle& o : obstacles) {
        for (CharacterAction guard : guards) {
            SCOPED_TRACE(std::string(o.name) + " / action " + std::to_string(static_cast<int>(guard)));
            MakeCharacter();
            // The character settles on the bridge first, and the records are cleared only
            // afterwards, so what is counted below comes from the contact alone.
            Step(2);
            link.deathTypes.clear();
            link.removedActions = 0;
            sounds.clear();
            int deaths = 0;
            Engine::Connection c = character->OnDeath.Subscribe([&] { ++deaths; });
            character->MakeAction(guard);
            // Placed over the character, it meets it at the next physics step.
            Engine::GameObject* obstacle = Engine::Templates::Instantiate(o.name);
            // Breakable obstacles stand at ground height, while the ghost is raised 0.6 to meet
            // the character's body.
            obstacle->GetTransform().SetPosition({0, o.breakable ? 0.0f : 0.6f, 0.2f});
            Step(3);
            // Of the 18 cases, the 10 with a breakable obstacle and a guard break it and remove
            // one action. The 6 unguarded ones kill. The 2 where a guard meets the ghost do
            // neither: the character lives and no action is used up.
            const bool guarded = guard != CharacterAction::None;
            EXPECT_EQ(deaths, guarded ? 0 : 1);
            EXPECT_EQ(character->IsDead(), !guarded);
            EXPECT_EQ(IsBroken(*obstacle), guarded && o.breakable);
            EXPECT_EQ(link.removedActions, guarded && o.breakable ? 1 : 0);
            // The unguarded ghost takes the else branch although the character died: its death is
            // announced through OnDeath, but no cause reaches the link.
            if (!guarded && o.type != DeathType::None) {
                EXPECT_EQ(link.deathTypes, std::vector<DeathType>{o.type});
                EXPECT_EQ(SoundCount("character_dead"), 1); // killed on the ground
            } else {
                EXPECT_TRUE(link.deathTypes.empty());
            }
            // Both objects are removed and three steps pass before the next case puts a new pair
            // in the same place, so leftovers cannot touch the new character.
            Engine::GameObject::Destroy(obstacle);
            character->ResetManager();
            Engine::GameObject::Destroy(&character->GetGameObject());
            Step(3);
        }
    }
}

// The skeleton kills first, then a golem arrives on the same spot. Comparing the whole list
// catches both mistakes: a second entry would make it longer, and a rewritten cause would no
// longer be Skeleton.
TEST_F(CharacterTest, ASecondObstacleCannotKillTheDeadAgainNorRewriteTheCause) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    int deaths = 0;
    Engine::Connection c = character->OnDeath.Subscribe([&] { ++deaths; });
    Engine::Templates::Instantiate("Skeleton")->GetTransform().SetPosition({0, 0, 0.2f});
    Step(2);
    Engine::Templates::Instantiate("Golem")->GetTransform().SetPosition({0, 0, 0.2f});
    Step(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(link.deathTypes, std::vector<DeathType>{DeathType::Skeleton});
}

TEST_F(CharacterTest, KilledInTheAirDiesWithoutTheGroundPoseOrSound) {
    // Jumping off the last platform over a gap: no ground below.
    Platforms::Platform* last = MakePlatform(0);
    MakeCharacter();
    Step(2);
    link.speed = 3;
    character->MakeAction(CharacterAction::Jump);
    // The platform goes only after the jump has been asked for, since the character needs ground
    // to leave. The link's first pointer is then cleared so that it cannot name the destroyed
    // platform.
    Engine::GameObject::Destroy(&last->GetGameObject());
    link.first = nullptr;
    Step(20);
    // The rest of the test means something only in the air, so it stops here if the character has
    // landed.
    ASSERT_FALSE(Movement().Grounded());
    int deaths = 0;
    Engine::Connection c = character->OnDeath.Subscribe([&] { ++deaths; });
    // The character has moved during the 20 steps, so the ghost is placed relative to its present
    // position rather than at fixed coordinates.
    Engine::Templates::Instantiate("Ghost")->GetTransform().SetPosition(character->GetTransform().Position() + Engine::Vec3{0, 0.6f, 0});
    Step(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(SoundCount("character_dead"), 0);
    EXPECT_NE(character->Animation()->GetAnimator()->CurrentStateName(), "Dead");
}

// The two distances bracket the kick's reach: a golem at 2.6 must break and one at 4.5 must not.
// The character has to survive both, so a break at 2.6 comes from the kick and not from a fatal
// contact.
TEST_F(CharacterTest, TheKickBreaksAnObstacleAheadWithinItsReachOnly) {
    struct Case {
        float z;
        bool breaks;
    };
    MakeBridge();
    for (const Case& c : {Case{2.6f, true}, Case{4.5f, false}}) {
        MakeCharacter();
        Step(60);
        link.removedActions = 0;
        Engine::GameObject* golem = Engine::Templates::Instantiate("Golem");
        golem->GetTransform().SetPosition({0, 0, c.z});
        character->MakeAction(CharacterAction::Attack);
        Step(40);
        EXPECT_EQ(golem->GetComponent<Specials::Golem>()->IsBroken(), c.breaks) << c.z;
        EXPECT_EQ(link.removedActions, c.breaks ? 1 : 0) << c.z;
        EXPECT_FALSE(character->IsDead());
        Engine::GameObject::Destroy(golem);
        Engine::GameObject::Destroy(&character->GetGameObject());
        Step();
    }
}

TEST_F(CharacterTest, TheGolemRunsTowardTheCharacterOntoEachPlatformsLineAndRepairsOnItsPlatform) {
    Platforms::Platform* near = MakePlatform(0, 0);
    Platforms::Platform* far = MakePlatform(4, 0);
    // Moving the nearer platform to x = 1 gives the golem a sideways target. It starts at x = 0, z
    // = 4 on the far platform, so any gain in x must come from steering.
    near->GetTransform().SetPosition({1, 0, 2});
    Engine::GameObject* object = Engine::Templates::Instantiate("Golem", &far->GetTransform());
    auto* golem = object->GetComponent<Specials::Golem>();
    Step();
    golem->Run();
    EXPECT_TRUE(golem->IsRunning());
    Step(60); // 2 units toward -z at speed 2: onto the nearer platform, steering to x = 1
    EXPECT_NEAR(object->GetTransform().Position().z, 2.0f, 0.1f);
    // The bound is loose on purpose: it proves that steering has begun, not that the golem has
    // reached x = 1.
    EXPECT_GT(object->GetTransform().Position().x, 0.2f);
    golem->Break();
    golem->Break(); // once per use
    EXPECT_EQ(link.removedActions, 1);
    EXPECT_FALSE(golem->IsRunning());
    Step(2);
    EXPECT_EQ(object->GetComponentInChildren<Engine::Animator>()->CurrentStateName(), "Dead");
    // Detaching the golem first shows that Repair itself puts it back under its own platform and
    // at that platform's origin, wherever it was left.
    object->GetTransform().SetParent(nullptr);
    golem->Repair();
    EXPECT_EQ(object->GetTransform().Parent(), &far->GetTransform());
    EXPECT_EQ(object->GetTransform().LocalPosition(), Engine::Vec3{});
    Step(2);
    EXPECT_EQ(object->GetComponentInChildren<Engine::Animator>()->CurrentStateName(), "Idle");
    EXPECT_FALSE(golem->IsBroken());
}

// The kick is triggered by distance: at 3 units nothing happens, at 2 it fires. It then stays
// spent until Repair, which is why one kick sound is expected after a further second of standing
// near.
TEST_F(CharacterTest, TheSkeletonKicksOnceAndComesBackWhole) {
    MakeBridge();
    MakeCharacter();
    Engine::GameObject* object = Engine::Templates::Instantiate("Skeleton");
    object->GetTransform().SetPosition({0, 0, 3});
    auto* skeleton = object->GetComponent<Specials::Skeleton>();
    Engine::Animator* animator = object->GetComponentInChildren<Engine::Animator>();
    Step(2);
    EXPECT_FALSE(skeleton->HasKicked());
    object->GetTransform().SetPosition({0, 0, 2});
    Step(2);
    EXPECT_TRUE(skeleton->HasKicked());
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
    Step(60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle"); // standing near, it does not kick again
    EXPECT_EQ(SoundCount("set:kick"), 1);

    // One loose piece stands for the rest. Its local position is copied before Break so that
    // Repair can be checked against it: Break hides Origin and lets the pieces fly, and Repair
    // must reverse both and also make the kick available again.
    Engine::Transform* loose = object->GetTransform().Find("Destroy/Skull");
    const Engine::Vec3 placed = loose->LocalPosition();
    skeleton->Break();
    EXPECT_FALSE(object->GetTransform().Find("Origin")->GetGameObject().ActiveSelf());
    Step(30); // the pieces fly
    EXPECT_GT((loose->LocalPosition() - placed).Length(), 0.1f);
    skeleton->Repair();
    EXPECT_TRUE(object->GetTransform().Find("Origin")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(object->GetTransform().Find("Destroy")->GetGameObject().ActiveSelf());
    EXPECT_LT((loose->LocalPosition() - placed).Length(), 1e-3f);
    EXPECT_FALSE(skeleton->HasKicked());
}

// Whichever of Open and Break comes first settles the gate for this use. Here Open wins, so the
// later Break must add no removed action and no destroy sound. Repair then closes the gate for the
// next use.
TEST_F(CharacterTest, AnOpenedGateTakesOneActionAndItsPlatformsFallBreaksNothingMore) {
    Engine::GameObject* object = Engine::Templates::Instantiate("Gates");
    auto* gates = object->GetComponent<Specials::Gates>();
    Step();
    gates->Open();
    gates->Break(); // its platform falls afterwards
    EXPECT_EQ(link.removedActions, 1);
    EXPECT_EQ(SoundCount("gate_open"), 1);
    EXPECT_EQ(SoundCount("gate_destroy"), 0);
    Step(60);
    EXPECT_EQ(object->GetComponentInChildren<Engine::Animator>()->CurrentStateName(), "Open");
    gates->Repair();
    Step(30);
    EXPECT_FALSE(gates->IsDefeated());
    EXPECT_EQ(object->GetComponentInChildren<Engine::Animator>()->CurrentStateName(), "Closed");
}

// The leap's playback rate is fitted to the time the bridge needs to bring the jumper in. At speed
// 2 a distance of 2.5 takes 1.25 s, so a jumpTime of 3 gives a rate of 3 / 1.25 = 2.4. A stopped
// bridge gives rate 0: the Leap state is entered but does not advance.
TEST_F(CharacterTest, TheJumperLeapsTimedToTheBridgeAndHoldsOnAStoppedOne) {
    struct Case {
        float speed;
        float rate; // jumpTime / (distance / speed)
    };
    MakeBridge();
    MakeCharacter();
    for (const Case& c : {Case{2.0f, 3.0f / (2.5f / 2.0f)}, Case{0.0f, 0.0f}}) {
        // Speed and position must be set before StartCheck, because the first check happens inside
        // that call and fixes the rate.
        link.speed = c.speed;
        Engine::GameObject* object = Engine::Templates::Instantiate("Jumper");
        object->GetTransform().SetPosition({0, 0, 2.5f});
        auto* jumper = object->GetComponent<Specials::Jumper>();
        Step();
        jumper->StartCheck();
        EXPECT_FALSE(jumper->IsWatching()); // within reach at once: leaps in the first check
        Engine::Animator* animator = object->GetComponentInChildren<Engine::Animator>();
        EXPECT_NEAR(animator->GetFloat("JumpSpeed"), c.rate, 1e-4f) << c.speed;
        Step(2);
        EXPECT_EQ(animator->CurrentStateName(), "Leap");
        Engine::GameObject::Destroy(object);
        Step();
    }
}

TEST_F(CharacterTest, AStoneRollsAtTheBridgeSpeedPlusItsOwnAndGoesWhenBrokenOrPassed) {
    MakeCharacter();
    link.speed = 1;
    Engine::GameObject* object = Engine::Templates::Instantiate("Stone");
    object->GetTransform().SetPosition({1, 0, 10});
    // The stone destroys itself, so a weak reference is used to ask whether it is gone; the raw
    // pointer must not be read after that.
    Engine::Weak<Engine::GameObject> stone(object);
    Step(60); // 1 s at 1 + 2 units per second
    EXPECT_NEAR(object->GetTransform().Position().z, 7.0f, 0.1f);
    EXPECT_LT(object->GetTransform().Position().x, 0.5f); // homing in on the character's line
    object->GetComponent<Specials::Stone>()->Break();
    // One second after breaking, the stone still exists and its position can be read. The 70
    // further steps bring the wait to 130 frames, about 2.17 s, just over unactiveTime.
    Step(60);
    EXPECT_NEAR(object->GetTransform().Position().z, 7.0f, 0.1f); // broken: stops rolling
    Step(70);
    EXPECT_TRUE(stone.Gone()); // destroyed unactiveTime (2 s) after breaking

    // An unbroken stone goes at the recycling line, or with the run's tear-down.
    Engine::GameObject* passing = Engine::Templates::Instantiate("Stone");
    // At 3 units per second two steps move the stone 0.1, from -3.9 to about -4, enough to cross
    // the line. The stone at z = 40 stays far from it, so only DestroyUnbroken can account for its
    // removal.
    passing->GetTransform().SetPosition({0, 0, -3.9f});
    Engine::Weak<Engine::GameObject> passed(passing);
    Engine::GameObject* waiting = Engine::Templates::Instantiate("Stone");
    waiting->GetTransform().SetPosition({0, 0, 40});
    Engine::Weak<Engine::GameObject> torn(waiting);
    Step(2);
    EXPECT_TRUE(passed.Gone());
    EXPECT_FALSE(torn.Gone());
    Specials::Stone::DestroyUnbroken();
    Step();
    EXPECT_TRUE(torn.Gone());
}

TEST_F(CharacterTest, FlyingCoinsAndGemsCountOnceAndReturnAtTheLine) {
    MakeBridge();
    MakeCharacter();
    Step(2);
    Platforms::Platform* platform = bridge[2];
    struct Case {
        const char* name;
        // A pointer to member lets the same body check coins in one case and gems in the other.
        int Tests::FakeRunLink::*counter;
    };
    for (const Case& c : {Case{"FlyCoin", &Tests::FakeRunLink::coins}, Case{"FlyGem", &Tests::FakeRunLink::gems}}) {
        SCOPED_TRACE(c.name);
        link.speed = 0;
        Engine::GameObject* object = Engine::Templates::Instantiate(c.name);
        auto* snage = object->GetComponent<Snages::BaseSnage>();
        snage->Init(platform, 0.5f);
        EXPECT_NEAR(object->GetTransform().Position().x, 1.0f, 1e-5f); // MoveOffset 2 x 0.5
        Step(30);
        EXPECT_NEAR(object->GetTransform().Position().z, 2.0f, 1e-5f); // a stopped bridge: it hangs
        // Through the character twice during its collect animation: counted once.
        std::function<void()> done;
        auto* collectable = static_cast<Snages::CollectableSnage*>(snage);
        // Replacing the collect hook keeps the finishing callback in done, so the animation lasts
        // until the test ends it. That leaves time for the second pass and allows the old callback
        // to be called again later.
        collectable->graphics.collect = [&](std::function<void()> d) { done = std::move(d); };
        object->GetTransform().SetPosition({0, 0.6f, 0});
        Step(2);
        object->GetTransform().SetPosition({0, 0.6f, 3});
        Step(2);
        object->GetTransform().SetPosition({0, 0.6f, 0});
        Step(2);
        EXPECT_TRUE(collectable->Collected());
        // Calling an empty std::function throws, so the test stops here if the pickup never
        // started its animation.
        ASSERT_TRUE(done);
        done();
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(link.*(c.counter), 1);
        // Not touched: back to the pool at the line, uncounted.
        object->SetActive(true);
        // An offset of 1.0 puts the pickup at x = 2, clear of the character. At speed 10, 40 steps
        // carry it about 6.7 units, from z = 2 to beyond the recycling line.
        snage->Init(platform, 1.0f);
        link.speed = 10;
        Step(40);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(link.*(c.counter), 1);
        // A collect callback of an earlier flight does not return a later one.
        object->SetActive(true);
        snage->Init(platform, 0.0f);
        link.speed = 0;
        // This done belongs to the first flight. The object is now on its third, so the call must
        // leave it active.
        done();
        EXPECT_TRUE(object->ActiveSelf());
        Engine::GameObject::Destroy(object);
    }
}
