#pragma once

#include "levels/IPlatformGenerator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Pellix::Game {

// The scripted tutorial run: every platform past the stacked start comes from the tutorial
// controller, in script order, at a random place on the swing.
class TutorGenerator final : public Engine::Component, public IPlatformGenerator {
public:
    Engine::WeakAs<ITutorialScript> tutorScript; // scene-configured: the tutorial controller

    void Init(IPlatformSpawner& spawner, const ConstructPools& pools) override;
    Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) override;
    Platforms::Platform* GeneratePlatform() override;
    void Reset() override {}

private:
    Platforms::Platform* Spawn(Platforms::Platform* platform, bool isStacked, bool withOffset);

    IPlatformSpawner* spawner = nullptr;
    ConstructPools pools;
};

} // namespace Pellix::Game
