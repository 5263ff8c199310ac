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

#include <algorithm>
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
    void RemoveAction() override { run.RemoveAction(); }
    void RemoveActionOf(const Engine::GameObject* origin) override { run.RemoveAction(origin); }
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

// Regression: a stone that is never let go may never wake (its platform was hidden when it spawned
// it, so the stone never saw an active moment), and then nothing took its Defend off the queue and
// every later obstacle's action stood behind it. Woken or not, it leaves the queue exactly once.
TEST_F(StonePlatformTest, UnreleasedStoneLeavesTheQueueWithItsPlatformOnce) {
    ASSERT_NE(platform, nullptr);
    for (bool hiddenAtSpawn : {true, false}) {
        SCOPED_TRACE(hiddenAtSpawn ? "platform hidden until its spawn" : "platform shown at its spawn");
        run.actions.clear();
        run.journal.clear();
        Engine::GameObject* before = Make("Bridge");
        run.AddAction(CharacterAction::Jump, before); // an earlier obstacle's action stays first
        platform->GetGameObject().SetActive(!hiddenAtSpawn);
        platform->Spawn();
        Step();
        ASSERT_NE(platform->CurrentStone(), nullptr);
        ASSERT_EQ(run.actions.size(), 2u);
        EXPECT_EQ(run.actions[1].first, CharacterAction::Defend);

        platform->ReturnToPool(); // before the warning ended
        Step(2);
        ASSERT_EQ(run.actions.size(), 1u);
        EXPECT_EQ(run.actions[0].first, CharacterAction::Jump);
        EXPECT_EQ(run.actions[0].second.Get(), before);
        EXPECT_EQ(Removals(), 1);

        // The warning ending late lets nothing go and removes nothing more.
        run.dangerDone();
        Step();
        EXPECT_EQ(run.actions.size(), 1u);
        EXPECT_EQ(Removals(), 1);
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
