#include "character/CharacterFixture.h"

#include "character/Snages.h"
#include "character/CoinGraphics.h"
#include "character/GemGraphics.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platforms/MonoPool.h"

#include <cmath>
#include <string>

namespace {

using namespace Pellix;

// The flying coin and gem from their templates, picked up by a "Player" collider.
class SnagesTest : public Tests::CharacterTest {
protected:
    SnagesTest() {
        player = Make("Player");
        player->SetTag("Player");
        touch = player->AddComponent<Engine::SphereCollider>(Engine::Vec3{}, 0.3f);
        platform = MakePlatform(6.0f);
    }

    // Frames a collect animation of this snag's graphics lasts, from its own editor values.
    static int CollectFrames(Snages::CollectableSnage& snage) {
        const float dt = 1.0f / 60.0f;
        if (auto* coin = dynamic_cast<Snages::FlyCoin*>(&snage))
            return static_cast<int>(std::ceil(coin->Graphics()->animationHeight / (coin->Graphics()->animationSpeed * dt)));
        auto* gem = dynamic_cast<Snages::FlyGem*>(&snage);
        return static_cast<int>(std::ceil(gem->Graphics()->collectAnimationTime / dt));
    }
    static Engine::GameObject* Model(Snages::CollectableSnage& snage) {
        return &snage.GetTransform().Children().front()->GetGameObject();
    }

    Engine::GameObject* player = nullptr;
    Engine::SphereCollider* touch = nullptr;
    Platforms::Platform* platform = nullptr;
    Pooling::MonoPool<Snages::FlyCoin> coins{"FlyCoin"};
    Pooling::MonoPool<Snages::FlyGem> gems{"FlyGem"};
};

TEST_F(SnagesTest, PickUpPlaysTheCollectAnimationBeforeTheSnagReturns) {
    struct Case {
        bool gem;
        const char* sound;
        int Tests::FakeRunLink::*counter;
    };
    for (const Case& c : {Case{false, "coin_collect", &Tests::FakeRunLink::coins}, Case{true, "gem_collect", &Tests::FakeRunLink::gems}}) {
        SCOPED_TRACE(c.gem ? "FlyGem" : "FlyCoin");
        sounds.clear();
        link.speed = 0;
        Snages::CollectableSnage* snage = nullptr;
        int returns = 0;
        Engine::Connection hook;
        if (c.gem) {
            Snages::FlyGem* g = gems.CreateObject();
            hook = g->OnReturn.Subscribe([&](Snages::FlyGem*) { ++returns; });
            snage = g;
        } else {
            Snages::FlyCoin* f = coins.CreateObject();
            hook = f->OnReturn.Subscribe([&](Snages::FlyCoin*) { ++returns; });
            snage = f;
        }
        snage->Init(platform, 0.0f);
        Step(2);
        Engine::GameObject* model = Model(*snage);
        const Engine::Vec3 scale = model->GetTransform().LocalScale();
        auto* idle = snage->GetGameObject().GetComponent<Engine::Animator>();
        ASSERT_NE(idle, nullptr);

        snage->OnTriggerEnter(*touch);
        snage->OnTriggerEnter(*touch); // a second touch during the animation counts nothing
        EXPECT_EQ(link.*(c.counter), 1);
        EXPECT_EQ(sounds, (std::vector<std::string>{c.sound}));
        EXPECT_FALSE(idle->Enabled()); // the idle animation stands aside

        // The animation plays on the travelling snag, then the snag goes back to its pool.
        const int frames = CollectFrames(*snage);
        Step(frames / 2);
        EXPECT_TRUE(snage->GetGameObject().ActiveSelf());
        EXPECT_NE(model->GetTransform().LocalScale(), scale);
        int more = 0;
        while (snage->GetGameObject().ActiveSelf() && more < 2 * frames) {
            Step();
            ++more;
        }
        EXPECT_NEAR(frames / 2 + more, frames, 2);
        EXPECT_EQ(returns, 1);
        EXPECT_FALSE(snage->Collected());
        // Back in the pool whole: model shown at its own scale, idle animation on again.
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_EQ(model->GetTransform().LocalScale(), scale);
        EXPECT_TRUE(idle->Enabled());
        EXPECT_EQ(link.*(c.counter), 1);
    }
}

TEST_F(SnagesTest, SnagReachingTheLineMidAnimationReturnsAtOnceAndTheAnimationNeverCallsBack) {
    Snages::FlyCoin* coin = coins.CreateObject();
    int returns = 0;
    auto hook = coin->OnReturn.Subscribe([&](Snages::FlyCoin*) { ++returns; });
    coin->Init(platform, 0.0f);
    Step();
    coin->OnTriggerEnter(*touch);
    Step(3);
    ASSERT_TRUE(coin->Graphics()->Animating());

    link.speed = 1000; // past the recycling line in one frame
    Step();
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(coin->Graphics()->Animating());

    // The same coin on its next flight, untouched: no late callback sends it back early.
    link.speed = 0;
    Snages::FlyCoin* again = coins.CreateObject();
    ASSERT_EQ(again, coin);
    again->Init(platform, 0.0f);
    Step(CollectFrames(*again) * 2);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(link.coins, 1);
}

} // namespace
