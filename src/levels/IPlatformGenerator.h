#pragma once

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;
struct ConstructPools;

// Decides which platform comes next, what it carries and where it starts, and hands it to the
// constructor's SpawnPlatform.
class IPlatformGenerator {
public:
    virtual ~IPlatformGenerator() = default;
    // Once at scene start. Both outlive the generator's use of them (same scene).
    virtual void Init(Constructor& constructor, const ConstructPools& pools) = 0;
    // One platform of the start layout, spawned; returns it (nullptr when none could be had).
    virtual Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) = 0;
    // The next platform, spawned; or nothing (nullptr).
    virtual Platforms::Platform* GeneratePlatform() = 0;
    // At every run tear-down.
    virtual void Reset() = 0;
};

} // namespace Pellix::Game
