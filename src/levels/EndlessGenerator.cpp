/*
 * Lays the endless bridge one platform at a time and keeps its random draws in a private stream.
 * Reset seeds that stream and restarts the counters; each generating call then opens a DailyScope,
 * which swaps the stream in and, on return, stores it and puts the shared source back.
 * GeneratePlatform lets the counters choose a boost, a special or a plain platform, has the
 * spawner place it and reports it to listeners. Init must come first, since it supplies the pools.
 */
#include "levels/EndlessGenerator.h"

#include "levels/DailyBridge.h"
#include "store/GameStore.h"

#include "platform/core/Random.h"
#include "platforms/BoostPool.h"
#include "bridge/Platform.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"
#include "platforms/SpecialsPool.h"

namespace Pellix::Game {

void EndlessGenerator::Init(IPlatformSpawner& s, const ConstructPools& p) {
    spawner = &s;
    pools = p;
    Reset();
}

// own is empty until Reset has seeded the stream; until then the scope leaves the shared source
// alone.
EndlessGenerator::DailyScope::DailyScope(std::optional<Engine::Random::Snapshot>& own_) : own(own_) {
    if (!own) return;
    saved = Engine::Random::Save();
    Engine::Random::Restore(*own);
}

EndlessGenerator::DailyScope::~DailyScope() {
    if (!own) return;
    *own = Engine::Random::Save();
    Engine::Random::Restore(saved);
}

void EndlessGenerator::Announce(const Laid& record) {
    if (firstLaid.size() < FIRST_KEPT) firstLaid.push_back(record);
    OnLaid.Invoke(record);
}

void EndlessGenerator::Reset() {
    laid = 0;
    firstLaid.clear();
    daily.reset();
    const std::optional<int> date = spawner ? spawner->DailyDate() : std::nullopt;
    isDaily = date.has_value();
    // Seeding goes through the shared source, so its state is saved here and put back once the
    // private stream has been captured.
    const Engine::Random::Snapshot player = Engine::Random::Save();
    const uint64_t seed = isDaily ? Locations::DailyBridge::Seed(*date)
                                  : (static_cast<uint64_t>(Engine::Random::Bits()) << 32) | Engine::Random::Bits();
    // The shared source moves on by the draw an ordinary run takes, and no further.
    const Engine::Random::Snapshot after = isDaily ? player : Engine::Random::Save();
    Engine::Random::Seed(seed);
    daily = Engine::Random::Save();
    Engine::Random::Restore(after);
    // The counters restart inside the scope, so that what they draw comes from the new stream.
    DailyScope scope(daily);
    platformInfo.Reset();
    boostInfo.Reset();
    specialInfo.Reset();
    coinInfo.Reset();
}

Platforms::Platform* EndlessGenerator::GenerateStartPlatform(bool isStacked, bool withOffset) {
    DailyScope scope(daily);
    Platforms::Platform* platform = pools.poolManager->PoolPlatforms()->GetObject();
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    if (spawner) spawner->SpawnPlatform(platform, x, isStacked, withOffset);
    if (platform) Announce(Laid{laid++, Kind::Start, false, false, x});
    return platform;
}

Platforms::Platform* EndlessGenerator::GeneratePlatform() {
    if (!spawner) return nullptr;
    DailyScope scope(daily);
    Pooling::PoolManager& poolManager = *pools.poolManager;
    Laid record;
    if (platformInfo.Finished()) {
        record.locationChange = true;
        spawner->NextLocation();
        platformInfo.Reset();
    }
    Pooling::BoostPool* boosts = poolManager.PoolBoost();
    const bool canBoost = !isDaily && boosts && boosts->CanProvide();
    Platforms::Platform* platform = nullptr;
    // When a boost and a special are both due the boost goes first; the special's counter stays
    // finished, so it can come on the next call.
    if (canBoost && boostInfo.Finished()) {
        platform = boosts->GetObject();
        record.kind = Kind::Boost;
        boostInfo.Reset();
    } else if (specialInfo.Finished() && poolManager.PoolSpecial() && poolManager.PoolSpecial()->Count() > 0) {
        platform = poolManager.PoolSpecial()->GetObject();
        record.kind = Kind::Special;
        specialInfo.Reset();
    } else {
        platform = poolManager.PoolPlatforms()->GetObject();
        // Counted before the coin check below, so with a coin run of 4 the fourth plain platform
        // itself carries the coin. A boost or special that falls due here waits for the next call,
        // as its check came earlier.
        coinInfo.Count();
        if (canBoost) boostInfo.Count();
        platformInfo.Count();
        specialInfo.Count();
    }
    if (!platform) return nullptr;
    bool carriesCoin = false;
    if (coinInfo.Finished()) {
        if (pools.contentPool) pools.contentPool->CreateContent(Levels::WavePlatformContent::Coin, platform);
        record.coin = true;
        coinInfo.Reset();
        carriesCoin = true;
    }
    record.x = Engine::Random::Range(-1.0f, 1.0f);
    spawner->SpawnPlatform(platform, record.x, false, false);
    // Numbered only once a platform exists, so a call that returns nullptr leaves no gap.
    record.index = laid++;
    Announce(record);
    OnPlatformSpawned.Invoke(platform, carriesCoin);
    return platform;
}

} // namespace Pellix::Game
