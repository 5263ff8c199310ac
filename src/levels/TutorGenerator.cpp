#include "levels/TutorGenerator.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"
#include "tutorial/TutorialManager.h"

namespace Pellix::Game {

void TutorGenerator::Init(Constructor& c, const ConstructPools& p) {
    constructor = &c;
    pools = p;
    if (!tutorManager.Get()) Engine::Log::MissingReference("TutorGenerator", "the tutorial controller: only plain platforms come");
}

Platforms::Platform* TutorGenerator::Spawn(Platforms::Platform* platform, bool isStacked, bool withOffset) {
    if (Constructor* c = constructor.Get()) c->SpawnPlatform(platform, Engine::Random::Range(-1.0f, 1.0f), isStacked, withOffset);
    return platform;
}

Platforms::Platform* TutorGenerator::GenerateStartPlatform(bool isStacked, bool withOffset) {
    Tutor::TutorialManager* manager = tutorManager.Get();
    if (isStacked || !manager) return Spawn(pools.poolManager->PoolPlatforms()->GetObject(), isStacked, withOffset);
    // A run resumed after a failure: the script steps already passed are laid again, stacked.
    for (int i = 0; i < manager->ResumeStep(); ++i) Spawn(pools.poolManager->PoolPlatforms()->GetObject(), true, false);
    return Spawn(manager->GetPlatform(), false, withOffset);
}

Platforms::Platform* TutorGenerator::GeneratePlatform() {
    Tutor::TutorialManager* manager = tutorManager.Get();
    return Spawn(manager ? manager->GetPlatform() : pools.poolManager->PoolPlatforms()->GetObject(), false, false);
}

} // namespace Pellix::Game
