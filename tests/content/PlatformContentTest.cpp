#include "EngineFixture.h"
#include "content/FakeRunContext.h"

#include "character/Destroyer.h"
#include "character/Shadow.h"
#include "character/GameSounds.h"
#include "content/Coin.h"
#include "character/CoinGraphics.h"
#include "content/ContentTemplates.h"
#include "content/Finish.h"
#include "content/Gem.h"
#include "character/GemGraphics.h"
#include "platform/assets/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platforms/MonoPool.h"
#include "bridge/Platform.h"
#include "platforms/PlatformTemplates.h"
#include "app/SoundBank.h"
#include "app/SoundLibrary.h"
#include "platforms/specials/BoostPlatform.h"
#include "platforms/specials/FakePlatform.h"
#include "platforms/specials/StonePlatform.h"

#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Game::STACK_STATE;
using PlatformContent::Coin;
using PlatformContent::Finish;
using PlatformContent::Gem;

class PlatformContentTest : public EngineTest {
protected:
    PlatformContentTest() {
        PlatformContent::RegisterContentTemplates();
        if (!Engine::Templates::Has("Shadow")) {
            Engine::Templates::Register("Shadow", [](Engine::Transform* parent, const nlohmann::json&) {
                Engine::GameObject* o = Engine::GameObject::Create("Shadow", parent);
                o->AddComponent<Specials::Shadow>();
                return o;
            });
        }
        CharacterSystem::GameSounds::SetSink([this](const std::string& name, float volume) {
            sounds.push_back(name + "@" + std::to_string(volume).substr(0, 3));
        });
    }
    ~PlatformContentTest() override { CharacterSystem::GameSounds::SetSink({}); }

    Platforms::Platform* NewPlatform() {
        Engine::GameObject* root = Platforms::BuildPlatformBody(nullptr, nlohmann::json::object(), "TestPlatform");
        auto* p = Platforms::AddPlatform<Platforms::Platform>(*root);
        p->Spawn();
        return p;
    }
    // Steps until the content is back in its pool, at most `limit` frames; the frames taken.
    template <typename T>
    int FramesUntilReturned(T* content, int limit) {
        int frames = 0;
        while (content->InPlay() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    FakeRunContext run;
    std::vector<std::string> sounds;
    Pooling::MonoPool<Coin> coins{"Coin"};
    Pooling::MonoPool<Gem> gems{"Gem"};
    Pooling::MonoPool<Finish> finishes{"Finish"};
};

TEST_F(PlatformContentTest, IdealStackCountsOnceAtTheStackAndOtherResultsBreak) {
    struct Case {
        bool gem;
        STACK_STATE state;
        int counted;
    };
    const Case cases[] = {{false, STACK_STATE::IDEAL, 1}, {false, STACK_STATE::NORMAL, 0}, {false, STACK_STATE::NONE, 0},
                          {true, STACK_STATE::IDEAL, 1},  {true, STACK_STATE::NORMAL, 0},  {true, STACK_STATE::NONE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gem ? "gem " : "coin ") + std::string(Game::ToString(c.state)));
        run.coins = run.gems = 0;
        Platforms::Platform* platform = NewPlatform();
        PlatformContent::BasePlatformContent* content = nullptr;
        int returns = 0;
        Engine::Connection hook;
        if (c.gem) {
            Gem* gem = gems.CreateObject();
            hook = gem->OnReturn.Subscribe([&](Gem*) { ++returns; });
            content = gem;
        } else {
            Coin* coin = coins.CreateObject();
            hook = coin->OnReturn.Subscribe([&](Coin*) { ++returns; });
            content = coin;
        }
        content->Init(platform);
        EXPECT_EQ(content->GetTransform().Parent(), &platform->GetTransform());
        Step(2);

        platform->Stack(c.state);
        // Counted at the stack, before the animation has run a single frame.
        EXPECT_EQ(c.gem ? run.gems : run.coins, c.counted);
        platform->Stack(c.state); // a second landing report counts nothing more
        EXPECT_LT(FramesUntilReturned(content, 60 * 4), 60 * 4);
        EXPECT_EQ(returns, 1);
        EXPECT_FALSE(content->GetGameObject().ActiveSelf());
        EXPECT_EQ(content->GetTransform().Parent(), nullptr);

        platform->ReturnToPool(); // the platform leaving later returns nothing twice
        Step();
        EXPECT_EQ(returns, 1);
        EXPECT_EQ(c.gem ? run.gems : run.coins, c.counted);
    }
    // Every content went back into its pool exactly once and is handed out again.
    EXPECT_EQ(coins.IdleCount(), 1u);
    EXPECT_EQ(gems.IdleCount(), 1u);
    EXPECT_EQ(coins.CreatedCount(), 1u);
}

TEST_F(PlatformContentTest, PlatformLeavingFirstReturnsTheContentAtOnceUncounted) {
    Platforms::Platform* platform = NewPlatform();
    Coin* coin = coins.CreateObject();
    int returns = 0;
    auto hook = coin->OnReturn.Subscribe([&](Coin*) { ++returns; });
    coin->Init(platform);
    Step(3);
    platform->ReturnToPool();
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(coin->InPlay());
    Step(2); // the platform is gone; the coin lives on in its pool
    EXPECT_TRUE(coin->Alive());

    // The same coin on a new platform: a fresh, intact coin that counts again.
    Platforms::Platform* next = NewPlatform();
    Coin* again = coins.CreateObject();
    ASSERT_EQ(again, coin);
    again->Init(next);
    next->Stack(STACK_STATE::IDEAL);
    EXPECT_EQ(run.coins, 1);
}

// Each platform is listened to once however often content comes and goes (the allocation side of
// this is measured by the run frame benchmark), and only what rides on it now answers its events.
TEST_F(PlatformContentTest, PlatformsAreListenedToOnceAndOnlyTheCurrentRiderAnswers) {
    Platforms::Platform* a = NewPlatform();
    Platforms::Platform* b = NewPlatform();
    Coin* coin = coins.CreateObject();
    int returns = 0;
    auto hook = coin->OnReturn.Subscribe([&](Coin*) { ++returns; });
    for (int round = 0; round < 5; ++round) {
        for (Platforms::Platform* p : {a, b}) {
            coin->Init(p);
            coin->ReturnToPool(); // as at the end of its animation
            ASSERT_EQ(coins.CreateObject(), coin);
        }
    }
    EXPECT_EQ(returns, 10);
    EXPECT_EQ(a->OnStacking.ListenerCount(), 1u);
    EXPECT_EQ(a->OnReturning.ListenerCount(), 1u);

    // Moved to b while still on a: a's events no longer reach it.
    coin->Init(a);
    coin->Init(b);
    EXPECT_EQ(coin->GetTransform().Parent(), &b->GetTransform());
    a->Stack(STACK_STATE::IDEAL);
    a->ReturnToPool();
    Step(); // a is gone (it had no pool)
    EXPECT_TRUE(coin->InPlay());
    EXPECT_EQ(run.coins, 0);
    b->Stack(STACK_STATE::IDEAL);
    EXPECT_EQ(run.coins, 1);
    FramesUntilReturned(coin, 120);
    EXPECT_EQ(returns, 11);

    // A coin and a gem on one platform both answer, each once.
    Platforms::Platform* c = NewPlatform();
    Gem* gem = gems.CreateObject();
    coin = coins.CreateObject();
    coin->Init(c);
    gem->Init(c);
    c->Stack(STACK_STATE::NORMAL);
    c->ReturnToPool();
    Step();
    EXPECT_FALSE(coin->InPlay());
    EXPECT_FALSE(gem->InPlay());
    EXPECT_EQ(returns, 12);
}

TEST_F(PlatformContentTest, BrokenCoinDarkensThenFadesAndComesBackWhole) {
    Platforms::Platform* platform = NewPlatform();
    Coin* coin = coins.CreateObject();
    coin->Init(platform);
    Step(2);
    auto* graphics = coin->graphics.Get();
    ASSERT_NE(graphics, nullptr);
    ASSERT_FALSE(graphics->renderers.empty());
    Engine::MeshRenderer* part = graphics->renderers[0].Get();
    Engine::GameObject* piece = &part->GetGameObject();
    const Engine::Vec3 pieceStart = piece->GetTransform().LocalPosition();

    platform->Stack(STACK_STATE::NORMAL);
    EXPECT_TRUE(graphics->IsBroken());
    EXPECT_EQ(part->GetMaterial().GetFloat("_Luminance"), 0.0f);
    Step(30);
    EXPECT_EQ(part->GetMaterial().GetFloat("_Alpha"), 1.0f); // dark, not yet fading
    EXPECT_NE(piece->GetTransform().LocalPosition(), pieceStart); // the pieces fly
    const int frames = 30 + FramesUntilReturned(coin, 60 * 5);
    EXPECT_NEAR(frames, 120, 3); // one second dark, one second of fade

    EXPECT_FALSE(graphics->IsBroken());
    EXPECT_EQ(piece->GetTransform().LocalPosition(), pieceStart);
    EXPECT_EQ(part->GetMaterial().GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(part->GetMaterial().GetFloat("_Luminance"), 1.0f);
    EXPECT_EQ(part->GetMaterial().GetColor("_Color"), Engine::Color::White());
    EXPECT_EQ(sounds, (std::vector<std::string>{"coin_break@1.0"}));
}

TEST_F(PlatformContentTest, GemSoundsPlayCollectAtFullAndBreakAtHalfVolume) {
    for (STACK_STATE state : {STACK_STATE::IDEAL, STACK_STATE::NORMAL}) {
        Platforms::Platform* platform = NewPlatform();
        Gem* gem = gems.CreateObject();
        gem->Init(platform);
        platform->Stack(state);
        FramesUntilReturned(gem, 120);
        EXPECT_FALSE(gem->InPlay());
        // Back in the pool: container shown in place, model at scale 1.
        auto* g = gem->graphics.Get();
        EXPECT_TRUE(g->container->ActiveSelf());
        EXPECT_EQ(g->gemGraphics->GetTransform().LocalScale(), Engine::Vec3::One());
        platform->ReturnToPool();
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"gem_collect@1.0", "gem_break@0.5"}));
    EXPECT_EQ(run.gems, 1);
}

// Every sound the content and the special platforms play by default has its clip declared and a
// recipe to synthesize it (a missing one stays silent in the game).
TEST_F(PlatformContentTest, EverySoundPlayedIsDeclaredAndSynthesized) {
    const Global::SoundLibrary library = Global::SoundLibrary::Load();
    Engine::GameObject* holder = Make("Defaults");
    holder->SetActive(false); // the editor defaults only: nothing wakes
    const auto* coin = holder->AddComponent<PlatformContent::CoinGraphics>();
    const auto* gem = holder->AddComponent<PlatformContent::GemGraphics>();
    const auto* finish = holder->AddComponent<Finish>();
    const auto* stone = holder->AddComponent<Platforms::StonePlatform>();
    const auto* fake = holder->AddComponent<Platforms::FakePlatform>();
    const auto* boost = holder->AddComponent<Platforms::BoostPlatform>();
    for (const std::string& name : {coin->collectCoinAudio, coin->destroyCoinAudio, gem->gemCollectAudio, gem->gemBreakAudio,
                                    finish->yahooAudio, stone->hornAudio, fake->destroyAudio, boost->activateAudio}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library.HasClip(name));
        EXPECT_TRUE(Global::SoundBank::Has(name));
    }
}

TEST_F(PlatformContentTest, FinishEndsTheRunBeforeTheVictoryPoseOncePerUse) {
    Platforms::Platform* platform = NewPlatform();
    Finish* finish = finishes.CreateObject();
    finish->Init(platform);
    auto* volume = finish->GetGameObject().GetComponent<Engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());

    Engine::GameObject* other = Make("Ghost");
    auto* ghost = other->AddComponent<Engine::SphereCollider>();
    finish->OnTriggerEnter(*ghost); // not the character
    EXPECT_TRUE(run.journal.empty());

    // The character walks into the volume through the physics steps.
    Engine::GameObject* player = Make("Character");
    player->SetTag("Player");
    player->GetTransform().SetPosition(platform->GetTransform().Position() + Engine::Vec3{0, 0.5f, -3});
    player->AddComponent<Engine::SphereCollider>(Engine::Vec3{0, 0.5f, 0}, 0.3f);
    for (int i = 0; i < 60; ++i) {
        player->GetTransform().Translate({0, 0, 0.1f});
        Step();
    }
    EXPECT_EQ(run.journal, (std::vector<std::string>{"finish", "victory"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"finish_yahoo@1.0"}));
    EXPECT_TRUE(finish->Reached());

    platform->ReturnToPool();
    EXPECT_FALSE(finish->InPlay());
    EXPECT_EQ(finishes.IdleCount(), 1u);
}

} // namespace
