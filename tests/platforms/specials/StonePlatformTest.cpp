#include "EngineFixture.h"
#include "content/FakeRunContext.h"

#include "character/CharacterAction.h"
#include "character/CharacterTemplates.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"
#include "character/Stone.h"
#include "content/ContentTemplates.h"
#include "platform/core/GameObject.h"
#include "platforms/SpecialsPool.h"
#include "platforms/specials/StonePlatform.h"
#include "platforms/specials/SpecialTemplates.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace Pellix;
using CharacterSystem::CharacterAction;

// The stone reaches the queue through the character's link: route it into the same fake run.
class StoneLink final : public CharacterSystem::IRunLink {
public:
    explicit StoneLink(FakeRunContext& run) : run(run) { CharacterSystem::RunLink::Set(this); }
    ~StoneLink() override { CharacterSystem::RunLink::Set(nullptr); }
    Platforms::Platform* FirstPlatform() const override { return nullptr; }
    Platforms::Platform* SelectedPlatform() const override { return nullptr; }
    float MoveOffset() const override { return 2.2f; }
    float DestroyOffset() const override { return -1000; }
    float Speed() const override { return 0; }
    CharacterSystem::Character* GetCharacter() const override { return nullptr; }
    void SetDeathType(Game::DeathType) override {}
    bool RemoveActionOf(const Engine::GameObject* origin) override { return run.RemoveAction(origin); }
    void AddCoins(int) override {}
    void AddGems(int) override {}

private:
    FakeRunContext& run;
};

class StonePlatformTest : public EngineTest {
protected:
    StonePlatformTest() {
        CharacterSystem::RegisterCharacterTemplates();
        PlatformContent::RegisterContentTemplates();
        Platforms::RegisterSpecialTemplates();
        CharacterSystem::GameSounds::SetSink([](const std::string&, float) {});
        holder = Make("Pools");
        pool = Pooling::SpecialsPool::Create({{"ForestStonePlatform"}}, &holder->GetTransform());
        platform = dynamic_cast<Platforms::StonePlatform*>(pool->GetPlatformOfIndex(0));
    }
    ~StonePlatformTest() override { CharacterSystem::GameSounds::SetSink({}); }

    long Removals() const { return std::count(run.journal.begin(), run.journal.end(), std::string("remove of origin")); }

    FakeRunContext run;
    StoneLink link{run};
    Engine::GameObject* holder = nullptr;
    std::shared_ptr<Pooling::SpecialsPool> pool;
    Platforms::StonePlatform* platform = nullptr;
};

// Regression: the stone never took part. Its platform is recycled about 4.4 s after it spawns,
// the warning takes about 6 s, and a stone whose platform had gone back to its pool was destroyed
// unreleased. The stone is let go when its warning ends, whatever became of its platform, and
// queues its Defend then (behind the earlier obstacles' actions) until it leaves by itself.
TEST_F(StonePlatformTest, StoneIsLetGoWhenItsWarningEndsWhateverBecameOfItsPlatform) {
    ASSERT_NE(platform, nullptr);
    enum class Meanwhile { Nothing, Recycled, RecycledAndSpawnedAgain };
    struct Case {
        const char* what;
        bool hiddenAtSpawn;
        Meanwhile meanwhile;
    };
    const Case cases[] = {
        {"platform still in play", false, Meanwhile::Nothing},
        {"platform recycled", false, Meanwhile::Recycled},
        {"platform hidden until its spawn, then recycled", true, Meanwhile::Recycled},
        {"platform recycled and spawned again", false, Meanwhile::RecycledAndSpawnedAgain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.actions.clear();
        run.journal.clear();
        Engine::GameObject* before = Make("Bridge");
        run.AddAction(CharacterAction::Jump, before); // an earlier obstacle's action stays first
        platform->GetGameObject().SetActive(!c.hiddenAtSpawn);
        platform->Spawn();
        Step();
        Specials::Stone* stone = platform->CurrentStone();
        ASSERT_NE(stone, nullptr);
        // Hidden, the stone threatens nobody yet: nothing stands before the actions of the
        // obstacles that reach the character ahead of it.
        EXPECT_EQ(run.actions.size(), 1u);
        std::function<void()> warningEnds = run.dangerDone;
        if (c.meanwhile != Meanwhile::Nothing) platform->ReturnToPool();
        if (c.meanwhile == Meanwhile::RecycledAndSpawnedAgain) platform->Spawn();
        Step(2);
        ASSERT_TRUE(stone->Alive()) << "the hidden stone stays in play";
        EXPECT_FALSE(stone->GetGameObject().ActiveSelf());

        warningEnds();
        EXPECT_TRUE(stone->GetGameObject().ActiveSelf());
        EXPECT_EQ(stone->GetTransform().Parent(), nullptr);
        EXPECT_EQ(stone->GetTransform().Position(), platform->spawnPosition);
        Step(); // it rolls
        ASSERT_EQ(run.actions.size(), 2u); // queued as it is let go, after the earlier obstacle
        EXPECT_EQ(run.actions[0].second.Get(), before);
        EXPECT_EQ(run.actions[1].second.Get(), &stone->GetGameObject());
        EXPECT_EQ(Removals(), 0);
        if (c.meanwhile == Meanwhile::RecycledAndSpawnedAgain) {
            // The next spawn's stone waits for its own warning.
            ASSERT_NE(platform->CurrentStone(), nullptr);
            EXPECT_NE(platform->CurrentStone(), stone);
            EXPECT_FALSE(platform->CurrentStone()->GetGameObject().ActiveSelf());
        }
        const Engine::Vec3 rolled = stone->GetTransform().Position();
        EXPECT_LT(rolled.z, platform->spawnPosition.z);
        warningEnds(); // a second call does not place it again
        EXPECT_EQ(stone->GetTransform().Position(), rolled);

        // The run's tear-down sweeps every stone, hidden or rolling, with its Defend; a warning
        // ending after it places nothing.
        Specials::Stone::DestroyUnbroken();
        Step();
        ASSERT_EQ(run.actions.size(), 1u);
        EXPECT_EQ(run.actions[0].second.Get(), before);
        std::function<void()> late = run.dangerDone;
        late();
        Step();
        EXPECT_EQ(platform->CurrentStone(), nullptr);
        platform->ReturnToPool();
        ASSERT_EQ(pool->GetPlatformOfIndex(0), platform);
    }
}

TEST_F(StonePlatformTest, ReleasedStoneKeepsItsDefendUntilItLeavesItself) {
    ASSERT_NE(platform, nullptr);
    platform->Spawn();
    Step();
    run.dangerDone();
    ASSERT_TRUE(platform->Released());
    Step();
    Specials::Stone* stone = platform->CurrentStone();
    ASSERT_NE(stone, nullptr);

    platform->ReturnToPool(); // the stone rolls on: its Defend still stands
    Step();
    ASSERT_EQ(run.actions.size(), 1u);
    EXPECT_EQ(Removals(), 0);

    Engine::GameObject::Destroy(&stone->GetGameObject()); // rolled past, unbroken
    Step();
    EXPECT_TRUE(run.actions.empty());
    EXPECT_EQ(Removals(), 1);
}

} // namespace
