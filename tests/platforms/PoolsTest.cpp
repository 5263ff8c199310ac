/*
 * Checks how the platform pools choose, reuse and destroy platforms. The fixture registers three
 * small templates, T0 to T2, whose platforms carry the template's name, so a test can tell from an
 * object which template a pool picked. Platforms are taken through the pools' getters and handed
 * back with ReturnToPool, and the identity of the next one taken shows whether it was reused.
 * Tests that destroy a pool follow its platforms through weak references.
 */
#include "EngineFixture.h"

#include "platform/assets/Templates.h"
#include "platform/core/Random.h"
#include "platforms/BoostPool.h"
#include "bridge/Platform.h"
#include "platforms/PlatformPool.h"
#include "platforms/PlatformTemplates.h"
#include "platforms/SpecialsPool.h"

#include <string>

namespace {

using namespace Pellix;
using Platforms::Platform;

class PoolsTest : public EngineTest {
protected:
    PoolsTest() {
        for (const char* name : {"T0", "T1", "T2"}) {
            const std::string n = name;
            // The factory runs later, when a pool builds a platform, so it keeps its own copy of
            // the name: n dies at the end of each loop pass.
            Engine::Templates::Register(n, [n](Engine::Transform* parent, const nlohmann::json&) {
                auto* root = Platforms::BuildPlatformBody(parent, nlohmann::json::object(), n);
                Platforms::AddPlatform<Platform>(*root);
                return root;
            });
        }
    }
    static std::string Name(const Platform* p) { return p->GetGameObject().Name(); }
};

TEST_F(PoolsTest, PlainPoolCyclesTheShuffledTemplatesAndReusesTheLastReturnedFirst) {
    Engine::Random::Seed(7);
    auto pool = Pooling::PlatformPool::Create({{"T0", "T1", "T2"}}, nullptr);
    const std::vector<std::string>& order = pool->Templates();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_NE(order, (std::vector<std::string>{"T0", "T1", "T2"})); // one cycle moves every item
    std::vector<Platform*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->GetObject());
    // The fourth request wraps round: i = 3 gives 3 % 3 = 0, the first template of the shuffled
    // order again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Name(out[static_cast<size_t>(i)]), order[static_cast<size_t>(i % 3)]);
    out[1]->ReturnToPool();
    out[2]->ReturnToPool();
    EXPECT_FALSE(out[2]->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->GetObject(), out[2]);
    EXPECT_EQ(pool->GetObject(), out[1]);
}

TEST_F(PoolsTest, APlatformReturnedToADestroyedPoolDestroysItself) {
    auto pool = Pooling::PlatformPool::Create({{"T0"}}, nullptr);
    Platform* inPlay = pool->GetObject();
    Platform* idle = pool->GetObject();
    idle->ReturnToPool();
    // Weak references, because both platforms are destroyed before the checks and raw pointers
    // would then dangle.
    Engine::Weak<Platform> inPlayRef = inPlay, idleRef = idle;
    pool->DestroyPool();
    pool.reset(); // the manager lets go; the platform in play keeps the pool readable
    inPlay->ReturnToPool();
    Step();
    EXPECT_TRUE(inPlayRef.Gone());
    EXPECT_TRUE(idleRef.Gone());
}

TEST_F(PoolsTest, BoostPoolOffersOnlyBoughtBoostsButWavesGetAny) {
    using Boosts::BOOST_TYPE;
    // REPAIR alone has a value of zero, so ordinary requests can yield only its template, T1.
    // HEALTH, at -1, is still served when asked for by type.
    auto pool = Pooling::BoostPool::Create({{"T0", "T1", "T2"}}, nullptr,
                                           {{BOOST_TYPE::HEALTH, -1}, {BOOST_TYPE::REPAIR, 0}, {BOOST_TYPE::TIME, -1}});
    ASSERT_TRUE(pool->CanProvide());
    for (int i = 0; i < 10; ++i) {
        Platform* p = pool->GetObject();
        EXPECT_EQ(Name(p), "T1");
        p->ReturnToPool();
    }
    EXPECT_EQ(Name(pool->GetBoost(BOOST_TYPE::HEALTH)), "T0");
    Platform* again = pool->GetBoost(BOOST_TYPE::REPAIR);
    again->ReturnToPool();
    EXPECT_EQ(pool->GetBoost(BOOST_TYPE::REPAIR), again); // back through its per-type pool
    auto none = Pooling::BoostPool::Create({{"T0", "T1", "T2"}}, nullptr, {});
    EXPECT_FALSE(none->CanProvide());
    EXPECT_EQ(none->GetObject(), nullptr);
}

TEST_F(PoolsTest, SpecialsPoolMapsBridgeAndJumperToTheFirstTwoTemplates) {
    auto pool = Pooling::SpecialsPool::Create({{"T0", "T1", "T2"}}, nullptr);
    EXPECT_EQ(Name(pool->GetPlatform(Levels::WavePlatformType::MECHANIC_BRIDGE)), "T0");
    EXPECT_EQ(Name(pool->GetPlatform(Levels::WavePlatformType::MECHANIC_JUMPER)), "T1");
    EXPECT_EQ(pool->GetPlatform(Levels::WavePlatformType::Default), nullptr);
    // Three templates give indexes 0 to 2, so 3 is past the end and yields null.
    EXPECT_EQ(pool->GetPlatformOfIndex(3), nullptr);
    Platform* p = pool->GetPlatformOfIndex(2);
    pool->DestroyPool();
    Engine::Weak<Platform> ref = p;
    p->ReturnToPool();
    Step();
    EXPECT_TRUE(ref.Gone());
}

} // namespace
