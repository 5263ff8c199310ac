#pragma once

#include <optional>
#include <string>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Pooling {
class PoolManager;
class PlatformContentPool;
class SnagsPool;
} // namespace Pellix::Pooling

namespace Pellix::Game {

// The pools handed to the generators.
struct ConstructPools {
    Pooling::PoolManager* poolManager = nullptr;
    Pooling::PlatformContentPool* contentPool = nullptr;
    Pooling::SnagsPool* snagsPool = nullptr;
};

// The run as a generator sees it: the bridge builder that appends and spawns each platform, and
// the little the generators ask of the run around it.
class IPlatformSpawner {
public:
    virtual ~IPlatformSpawner() = default;
    // Appends `platform` (may be null: nothing happens) to the bridge and spawns it, at
    // `normalizeX` (-1..1) across the swing.
    virtual void SpawnPlatform(Platforms::Platform* platform, float normalizeX, bool isStacked, bool offset) = 0;
    // The date of the daily bridge the run plays, if it plays one.
    virtual std::optional<int> DailyDate() const = 0;
    // The bridge moves on to the next location of the run.
    virtual void NextLocation() = 0;
};

// The in-level tutorial steps a level's waves ask for.
class ITutorSteps {
public:
    virtual ~ITutorSteps() = default;
    // Binds the step made by the factory named `factoryName` to `platform`.
    virtual void AddTutorStep(const std::string& factoryName, Platforms::Platform& platform) = 0;
};

// The scripted tutorial run's platforms, in script order.
class ITutorialScript {
public:
    virtual ~ITutorialScript() = default;
    // The next script step's platform, or a plain platform once the script is used up. Null only
    // when the pools are missing.
    virtual Platforms::Platform* GetPlatform() = 0;
    // Script steps (0-based count) that the next run starts past, laid as stacked platforms.
    virtual int ResumeStep() const = 0;
};

// Decides which platform comes next, what it carries and where it starts, and hands it to the
// spawner's SpawnPlatform.
class IPlatformGenerator {
public:
    virtual ~IPlatformGenerator() = default;
    // Once at scene start. Both outlive the generator's use of them (same scene).
    virtual void Init(IPlatformSpawner& spawner, const ConstructPools& pools) = 0;
    // One platform of the start layout, spawned; returns it (nullptr when none could be had).
    virtual Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) = 0;
    // The next platform, spawned; or nothing (nullptr).
    virtual Platforms::Platform* GeneratePlatform() = 0;
    // At every run tear-down.
    virtual void Reset() = 0;
};

} // namespace Pellix::Game
