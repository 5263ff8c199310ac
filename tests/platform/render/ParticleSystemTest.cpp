#include "EngineFixture.h"

#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Pellix::Engine;

// A burst draws its sparks from the presentation's source: how many sparks show (a setting shows
// fewer) never moves the game's source, and two bursts still scatter differently.
TEST_F(EngineTest, BurstsLeaveTheGameRandomSourceAlone) {
    auto* sparks = Make("sparks")->AddComponent<ParticleSystem>();
    Random::Seed(5);
    const Random::Snapshot before = Random::Save();
    for (int count : {26, 6, 0}) {
        sparks->burstCount = count;
        sparks->Play();
        ASSERT_EQ(sparks->Particles().size(), static_cast<size_t>(count));
    }
    EXPECT_EQ(Random::Save(), before);
    sparks->burstCount = 3;
    sparks->Play();
    const float first = sparks->Particles()[0].velocity.x;
    sparks->Play();
    EXPECT_NE(sparks->Particles()[0].velocity.x, first);
}
