/*
 * Lays the tutorial bridge, taking platforms from the script when there is one and plain platforms
 * from the pool otherwise. Both generating methods end in Spawn, which draws a random position and
 * hands the platform on.
 */
#include "levels/TutorGenerator.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"

namespace Pellix::Game {

void TutorGenerator::Init(IPlatformSpawner& s, const ConstructPools& p) {
    spawner = &s;
    pools = p;
    if (!tutorScript.Get()) Engine::Log::MissingReference("TutorGenerator", "the tutorial controller: only plain platforms come");
}

// A null platform is passed on as it is; the spawner ignores it.
Platforms::Platform* TutorGenerator::Spawn(Platforms::Platform* platform, bool isStacked, bool withOffset) {
    if (spawner) spawner->SpawnPlatform(platform, Engine::Random::Range(-1.0f, 1.0f), isStacked, withOffset);
    return platform;
}

Platforms::Platform* TutorGenerator::GenerateStartPlatform(bool isStacked, bool withOffset) {
    ITutorialScript* manager = tutorScript.Get();
    if (isStacked || !manager) return Spawn(pools.poolManager->PoolPlatforms()->GetObject(), isStacked, withOffset);
    // A run resumed after a failure: the script steps already passed are laid again, stacked.
    for (int i = 0; i < manager->ResumeStep(); ++i) Spawn(pools.poolManager->PoolPlatforms()->GetObject(), true, false);
    // Only this platform is returned: with a ResumeStep of 3, three stacked ones are spawned
    // before it and the caller does not receive them.
    return Spawn(manager->GetPlatform(), false, withOffset);
}

Platforms::Platform* TutorGenerator::GeneratePlatform() {
    ITutorialScript* manager = tutorScript.Get();
    return Spawn(manager ? manager->GetPlatform() : pools.poolManager->PoolPlatforms()->GetObject(), false, false);
}

} // namespace Pellix::Game
