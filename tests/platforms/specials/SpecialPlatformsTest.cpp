/*
 * Runs the special platforms through spawn, landing, fall and return to the pool, and checks what
 * each one does to the run. A fake run context records queued actions, boosts and the danger
 * warning, and a link object sends the obstacles' own calls into that same fake, so additions and
 * removals meet in one queue. Sounds are caught by a sink and looked up by name. Most tests walk a
 * table of cases: they set the runes and mode, spawn a platform, land on it with Stack, then
 * compare its state with the expected one. The cases share one run, so what one leaves behind has
 * to be cleared before the next counts.
 */
#include "EngineFixture.h"
#include "content/FakeRunContext.h"

#include "character/CharacterTemplates.h"
#include "character/GameSounds.h"
#include "character/Gates.h"
#include "character/Golem.h"
#include "character/Jumper.h"
#include "character/RunLink.h"
#include "character/Skeleton.h"
#include "character/Stone.h"
#include "content/ContentTemplates.h"
#include "platform/assets/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platforms/SpecialsPool.h"
#include "platforms/specials/BoostPlatform.h"
#include "platforms/specials/BridgePlatform.h"
#include "platforms/specials/FakePlatform.h"
#include "platforms/specials/GatePlatform.h"
#include "platforms/specials/GolemPlatform.h"
#include "platforms/specials/JumperPlatform.h"
#include "platforms/specials/SkeletonPlatform.h"
#include "platforms/specials/StonePlatform.h"
#include "platforms/specials/SpecialTemplates.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Boosts::BOOST_TYPE;
using CharacterSystem::CharacterAction;
using Game::STACK_STATE;
using Runes::RUNE_TYPE;

// The obstacles reach the run through the character's link: route it into the same fake run, so
// that one queue sees every addition and removal.
class LinkToFake final : public CharacterSystem::IRunLink {
public:
    // Installs itself as the global link for as long as it lives. The destructor clears the link
    // again, so that no later test reaches a dead object.
    explicit LinkToFake(FakeRunContext& run) : run(run) { CharacterSystem::RunLink::Set(this); }
    ~LinkToFake() override { CharacterSystem::RunLink::Set(nullptr); }
    Platforms::Platform* FirstPlatform() const override { return nullptr; }
    Platforms::Platform* SelectedPlatform() const override { return nullptr; }
    float MoveOffset() const override { return 2.2f; }
    float DestroyOffset() const override { return -4; }
    float Speed() const override { return 0; }
    CharacterSystem::Character* GetCharacter() const override { return nullptr; }
    void SetDeathType(Game::DeathType type) override { deaths.push_back(type); }
    // Removal goes by origin object, not by queue position, and reports the fake run's own result.
    bool RemoveActionOf(const Engine::GameObject* origin) override { return run.RemoveAction(origin); }
    void AddCoins(int n) override { run.AddCoins(n); }
    void AddGems(int n) override { run.AddGems(n); }
    std::vector<Game::DeathType> deaths;

private:
    // Held by reference: the run has to outlive this link.
    FakeRunContext& run;
};

class SpecialPlatformsTest : public EngineTest {
protected:
    // Templates have to be registered before a test instantiates one by name. The sink captures
    // this fixture, which is why the destructor replaces it with an empty one.
    SpecialPlatformsTest() {
        CharacterSystem::RegisterCharacterTemplates();
        PlatformContent::RegisterContentTemplates();
        Platforms::RegisterSpecialTemplates();
        CharacterSystem::GameSounds::SetSink([this](const std::string& name, float) { sounds.push_back(name); });
    }
    ~SpecialPlatformsTest() override { CharacterSystem::GameSounds::SetSink({}); }

    // Builds a platform straight from its template, without a pool, spawns it and runs one frame.
    // What the spawn queued is therefore already in run.actions when this returns.
    template <typename T>
    T* Spawn(const std::string& name) {
        Engine::GameObject* o = Engine::Templates::Instantiate(name);
        T* p = o->GetComponent<T>();
        EXPECT_NE(p, nullptr) << name;
        p->Spawn();
        Step(); // first activation of the obstacles
        return p;
    }
    // Matches the whole name against everything heard since sounds was last cleared, so a test
    // that expects silence has to clear it first.
    bool Heard(const std::string& name) const {
        for (const auto& s : sounds) {
            if (s == name) return true;
        }
        return false;
    }

    // The order of these two members matters: link binds to run, so run is built first and
    // destroyed last.
    FakeRunContext run;
    LinkToFake link{run};
    std::vector<std::string> sounds;
};

TEST_F(SpecialPlatformsTest, EachKindQueuesItsActionAtSpawnWithItselfAsOrigin) {
    struct Case {
        const char* name;
        CharacterAction action;
    };
    for (const Case c : {Case{"ForestBridgePlatform", CharacterAction::Jump}, Case{"StonesJumperPlatform", CharacterAction::Defend},
                         Case{"CastleGatePlatform", CharacterAction::Attack}, Case{"ForestGolemPlatform", CharacterAction::Defend},
                         Case{"TutorialSkeletonPlatform", CharacterAction::Attack}}) {
        SCOPED_TRACE(c.name);
        run.actions.clear();
        // Instantiated by hand rather than through the helper, which also runs a frame: here the
        // action has to be in the queue as soon as Spawn returns.
        Engine::GameObject* o = Engine::Templates::Instantiate(c.name);
        Platforms::Platform* p = o->GetComponent<Platforms::Platform>();
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->Width(), 0);
        p->Spawn();
        ASSERT_EQ(run.actions.size(), 1u);
        EXPECT_EQ(run.actions[0].first, c.action);
        // The origin is the platform's root object, the key by which the entry is later found and
        // removed.
        EXPECT_EQ(run.actions[0].second.Get(), o);
    }
    // The fake asks nothing until it breaks; the boost asks nothing at all.
    run.actions.clear();
    Spawn<Platforms::FakePlatform>("FakePlatform");
    Spawn<Platforms::BoostPlatform>("BoostTimePlatform");
    EXPECT_TRUE(run.actions.empty());
}

// One table for each kind of obstacle. A row is defeated only when the matching rune is held, the
// run is not in level mode and the landing is IDEAL; the other rows each spoil one of these
// conditions.
TEST_F(SpecialPlatformsTest, RunesActOnlyOnIdealLandingsOfEndlessRuns) {
    struct Case {
        const char* what;
        RUNE_TYPE rune;
        bool level;
        STACK_STATE state;
        bool defeated;
    };
    const Case golem[] = {
        {"golem, rune, ideal", RUNE_TYPE::Golem, false, STACK_STATE::IDEAL, true},
        {"golem, rune, normal: runs", RUNE_TYPE::Golem, false, STACK_STATE::NORMAL, false},
        {"golem, level mode", RUNE_TYPE::Golem, true, STACK_STATE::IDEAL, false},
        {"golem, other rune", RUNE_TYPE::Skeleton, false, STACK_STATE::IDEAL, false},
    };
    for (const Case& c : golem) {
        SCOPED_TRACE(c.what);
        // Set before the spawn, so that the rune and the mode are the same for the spawn and the
        // landing.
        run.runes = {c.rune};
        run.playLevel = c.level;
        auto* p = Spawn<Platforms::GolemPlatform>("ForestGolemPlatform");
        p->Stack(c.state);
        Specials::Golem* g = p->golem.Get();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->IsBroken(), c.defeated);
        EXPECT_EQ(g->IsRunning(), !c.defeated); // every landing not disarming it sets it running
        EXPECT_EQ(run.actions.empty(), c.defeated); // a defeat takes its Defend out of the queue
        p->ReturnToPool();
        // Going back to the pool has to mend the golem, or the next spawn would start with a
        // broken one.
        EXPECT_FALSE(g->IsBroken());
        // An undefeated golem may leave its Defend behind, which would spoil the next row's check
        // for an empty queue.
        run.actions.clear();
    }
    // The jumper has no rune of its own in this table: the Golem rune defeats it too, while the
    // Skeleton rune does not.
    const Case jumper[] = {
        {"jumper, golem rune", RUNE_TYPE::Golem, false, STACK_STATE::IDEAL, true},
        {"jumper, skeleton rune", RUNE_TYPE::Skeleton, false, STACK_STATE::IDEAL, false},
        {"jumper, normal", RUNE_TYPE::Golem, false, STACK_STATE::NORMAL, false},
    };
    for (const Case& c : jumper) {
        SCOPED_TRACE(c.what);
        run.runes = {c.rune};
        run.playLevel = c.level;
        auto* p = Spawn<Platforms::JumperPlatform>("ForestJumperPlatform");
        // The jumper is on watch from its spawn, before any landing.
        EXPECT_TRUE(p->jumper->IsWatching());
        p->Stack(c.state);
        EXPECT_EQ(p->jumper->IsBroken(), c.defeated);
        p->ReturnToPool();
        run.actions.clear();
    }
    const Case skeleton[] = {
        {"skeleton, rune", RUNE_TYPE::Skeleton, false, STACK_STATE::IDEAL, true},
        {"skeleton, level mode", RUNE_TYPE::Skeleton, true, STACK_STATE::IDEAL, false},
        {"skeleton, golem rune", RUNE_TYPE::Golem, false, STACK_STATE::IDEAL, false},
    };
    for (const Case& c : skeleton) {
        SCOPED_TRACE(c.what);
        run.runes = {c.rune};
        run.playLevel = c.level;
        auto* p = Spawn<Platforms::SkeletonPlatform>("ForestSkeletonPlatform");
        p->Stack(c.state);
        EXPECT_EQ(p->skeleton->IsBroken(), c.defeated);
        p->ReturnToPool();
        EXPECT_FALSE(p->skeleton->IsBroken());
        run.actions.clear();
    }
    const Case gate[] = {
        {"gate, rune", RUNE_TYPE::Gate, false, STACK_STATE::IDEAL, true},
        {"gate, normal", RUNE_TYPE::Gate, false, STACK_STATE::NORMAL, false},
        {"gate, level mode", RUNE_TYPE::Gate, true, STACK_STATE::IDEAL, false},
    };
    for (const Case& c : gate) {
        SCOPED_TRACE(c.what);
        // The list grows across rows: without this, the gate_open of the first row would still be
        // found in the second, where the gate has to stay shut.
        sounds.clear();
        run.runes = {c.rune};
        run.playLevel = c.level;
        auto* p = Spawn<Platforms::GatePlatform>("ForestGatePlatform");
        p->Stack(c.state);
        EXPECT_EQ(p->gates->IsDefeated(), c.defeated);
        EXPECT_EQ(Heard("gate_open"), c.defeated); // opened, not broken
        EXPECT_FALSE(Heard("gate_destroy"));
        p->ReturnToPool();
        run.actions.clear();
    }
}

// The platform holds only if all three conditions meet: Repair rune, IDEAL landing, endless run.
// Each other row drops at least one of them and breaks.
TEST_F(SpecialPlatformsTest, FakePlatformBreaksAndAsksForAJumpUnlessTheRepairRuneHoldsIt) {
    struct Case {
        const char* what;
        bool rune, level;
        STACK_STATE state;
        bool breaks;
    };
    const Case cases[] = {
        {"no rune", false, false, STACK_STATE::IDEAL, true},
        {"rune, ideal, endless", true, false, STACK_STATE::IDEAL, false},
        {"rune, normal", true, false, STACK_STATE::NORMAL, true},
        {"rune, level mode", true, true, STACK_STATE::IDEAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.actions.clear();
        run.runes.clear();
        if (c.rune) run.runes.insert(RUNE_TYPE::Repair);
        run.playLevel = c.level;
        auto* p = Spawn<Platforms::FakePlatform>("ForestFakePlatform");
        // Starting state: the platform carries the character and its action-off volume is idle.
        // Breaking swaps the two.
        EXPECT_TRUE(p->platformCollider->Enabled());
        EXPECT_FALSE(p->actionOffVolume->Enabled());
        p->Stack(c.state);
        EXPECT_EQ(p->Broken(), c.breaks);
        // Nothing was queued at spawn, so a single entry here can only come from the break.
        EXPECT_EQ(run.actions.size(), c.breaks ? 1u : 0u);
        EXPECT_EQ(p->platformCollider->Enabled(), !c.breaks); // the character falls through
        EXPECT_EQ(p->actionOffVolume->Enabled(), c.breaks);   // only its own Jump is taken out
        p->ReturnToPool();
        // The reset on return matters because a pooled platform is used again: it must not come
        // back already broken or with its volume switched on.
        EXPECT_FALSE(p->Broken());
        EXPECT_FALSE(p->actionOffVolume->Enabled());
    }
}

TEST_F(SpecialPlatformsTest, GatePlatformFallingBreaksItsGatesFirst) {
    auto* p = Spawn<Platforms::GatePlatform>("CastleGatePlatform");
    // No landing takes place here: the fall alone has to break the gates, take their Attack out of
    // the queue and hand the body over to physics.
    p->Fall();
    EXPECT_TRUE(p->gates->IsDefeated());
    EXPECT_TRUE(Heard("gate_destroy"));
    EXPECT_TRUE(run.actions.empty());
    EXPECT_FALSE(p->Body()->IsKinematic());
}

// An IDEAL landing is needed for every type. A life already held blocks HEALTH only: the REPAIR
// row has one and still activates.
TEST_F(SpecialPlatformsTest, BoostPlatformActivatesOnIdealLandingsOnly) {
    struct Case {
        const char* name;
        BOOST_TYPE type;
        bool hasLife;
        STACK_STATE state;
        bool activates;
    };
    const Case cases[] = {
        {"BoostHealthPlatform", BOOST_TYPE::HEALTH, false, STACK_STATE::IDEAL, true},
        {"BoostHealthPlatform", BOOST_TYPE::HEALTH, true, STACK_STATE::IDEAL, false}, // a life is held
        {"BoostHealthPlatform", BOOST_TYPE::HEALTH, false, STACK_STATE::NORMAL, false},
        {"BoostRepairPlatform", BOOST_TYPE::REPAIR, true, STACK_STATE::IDEAL, true},
        {"BoostTimePlatform", BOOST_TYPE::TIME, false, STACK_STATE::IDEAL, true},
        {"BoostTimePlatform", BOOST_TYPE::TIME, false, STACK_STATE::NORMAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hasLife ? " with life " : " ") + std::string(Game::ToString(c.state)));
        // The boost list is compared as a whole below, so an entry left from an earlier row would
        // fail the check.
        run.boosts.clear();
        sounds.clear();
        run.hasLife = c.hasLife;
        auto* p = Spawn<Platforms::BoostPlatform>(c.name);
        EXPECT_EQ(p->BoostTType(), c.type);
        // Kept as a reference, so that the second reading sees what the glow has done to the same
        // material.
        Engine::Material& m = p->glowRenderer->GetMaterial();
        const float start = m.GetColor("_EmissionColor").r;
        EXPECT_NEAR(start, -p->emissionColor.r, 1e-5f); // the glow starts below zero
        p->Stack(c.state);
        EXPECT_EQ(run.boosts, c.activates ? std::vector<BOOST_TYPE>{c.type} : std::vector<BOOST_TYPE>{});
        EXPECT_EQ(Heard("boost_activate"), c.activates);
        Step(120); // 30 glow steps of 0.05 s
        const float end = m.GetColor("_EmissionColor").r;
        if (c.activates) {
            // The glow climbs from minus the base colour to twice it: a red of 0.5 would go from
            // -0.5 to 1.0. The tolerance allows for rounding over the steps.
            EXPECT_NEAR(end, 2.0f * p->emissionColor.r, 0.05f);
        } else {
            // Compared exactly, because without activation no glow step may touch the colour.
            EXPECT_EQ(end, start);
        }
        p->ReturnToPool();
    }
}

TEST_F(SpecialPlatformsTest, StoneIsMadeAtEachSpawnAndLetGoWhenTheWarningEnds) {
    Engine::GameObject* holder = Make("Pools");
    // A real pool is used here, so that the platform can be returned and the same one fetched
    // again.
    auto pool = Pooling::SpecialsPool::Create({{"ForestStonePlatform"}}, &holder->GetTransform());
    auto* p = dynamic_cast<Platforms::StonePlatform*>(pool->GetPlatformOfIndex(0));
    ASSERT_NE(p, nullptr);
    p->Spawn();
    Step();
    Specials::Stone* first = p->CurrentStone();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &p->GetTransform());
    EXPECT_TRUE(run.actions.empty()); // a hidden stone threatens nobody yet
    EXPECT_TRUE(Heard("stone_horn"));
    EXPECT_EQ(run.journal.back(), "danger");

    // Calling the stored callback ends the warning at once, with no need to wait for it.
    run.dangerDone();
    ASSERT_EQ(run.actions.size(), 1u);
    EXPECT_EQ(run.actions[0].first, CharacterAction::Defend);
    EXPECT_EQ(run.actions[0].second.Get(), &first->GetGameObject()); // the zone follows the stone
    EXPECT_TRUE(p->Released());
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    // Without a parent the stone no longer follows the platform, so returning the platform cannot
    // take it along.
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_EQ(first->GetTransform().Position(), p->spawnPosition);

    // The next spawn makes a new stone; the rolling one is not pooled with the platform.
    p->ReturnToPool();
    // Getting the same platform back shows that the new stone comes from the new spawn and not
    // from another platform.
    ASSERT_EQ(pool->GetPlatformOfIndex(0), p);
    p->Spawn();
    Specials::Stone* second = p->CurrentStone();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->Alive());
    // A copy of this spawn's callback, to be called after the platform has gone back to the pool.
    std::function<void()> lateWarning = run.dangerDone;

    // Returned before its warning ended, the hidden stone stays in play: its warning still lets it go.
    p->ReturnToPool();
    Step();
    // The platform has let go of its stone, yet the stone lives on. From here only the saved
    // callback brings it out.
    EXPECT_EQ(p->CurrentStone(), nullptr);
    ASSERT_TRUE(second->Alive());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    lateWarning();
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    EXPECT_EQ(second->GetTransform().Position(), p->spawnPosition);
}

// Regression: a defeated obstacle took the head of the action queue away, not its own entry: a
// gate opened by its rune removed the stone's Defend queued before it, and its own Attack stayed
// at the head, so the button showed the wrong action for the next obstacle. Each defeat here comes
// with an earlier obstacle's action still queued.
TEST_F(SpecialPlatformsTest, EachDefeatedObstacleTakesItsOwnActionOutOfTheQueue) {
    // The defeat is a function because each kind is beaten in its own way: by a call on the
    // obstacle, or by a fall of the whole platform.
    struct Case {
        const char* what;
        const char* platform;
        std::function<void(Platforms::Platform&)> defeat;
    };
    // The casts are to references, so a template that carries the wrong platform type throws
    // std::bad_cast instead of passing unnoticed.
    const std::vector<Case> cases = {
        {"golem broken", "ForestGolemPlatform", [](Platforms::Platform& p) { dynamic_cast<Platforms::GolemPlatform&>(p).golem->Break(); }},
        {"skeleton broken", "ForestSkeletonPlatform",
         [](Platforms::Platform& p) { dynamic_cast<Platforms::SkeletonPlatform&>(p).skeleton->Break(); }},
        {"jumper broken", "ForestJumperPlatform", [](Platforms::Platform& p) { dynamic_cast<Platforms::JumperPlatform&>(p).jumper->Break(); }},
        {"gate opened", "ForestGatePlatform", [](Platforms::Platform& p) { dynamic_cast<Platforms::GatePlatform&>(p).gates->Open(); }},
        {"gate broken", "CastleGatePlatform", [](Platforms::Platform& p) { dynamic_cast<Platforms::GatePlatform&>(p).gates->Break(); }},
        {"gate platform fell", "ForestGatePlatform", [](Platforms::Platform& p) { p.Fall(); }},
        {"stone broken", "ForestStonePlatform",
         [](Platforms::Platform& p) { dynamic_cast<Platforms::StonePlatform&>(p).CurrentStone()->Break(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.actions.clear();
        auto* first = Spawn<Platforms::GolemPlatform>("StonesGolemPlatform"); // the earlier obstacle
        // Fetched through the base class, so that one loop serves every kind of platform in the
        // table.
        auto* second = Spawn<Platforms::Platform>(c.platform);
        if (dynamic_cast<Platforms::StonePlatform*>(second)) run.dangerDone(); // the stone queues when let go
        ASSERT_EQ(run.actions.size(), 2u);
        c.defeat(*second);
        // The queue held the first golem's Defend, then the second obstacle's action. Taking the
        // head away would also leave one entry, so the count is not enough: the origin shows that
        // the right one stayed.
        ASSERT_EQ(run.actions.size(), 1u);
        EXPECT_EQ(run.actions[0].second.Get(), &first->GetGameObject());
        EXPECT_EQ(run.actions[0].first, CharacterAction::Defend);
        second->ReturnToPool();
        first->ReturnToPool();
    }
}

} // namespace
