/*
 * Turns one level's configuration node into a LevelConfig and answers star and gem questions about
 * it. Three tables pair enumerators with their spelling and serve both directions: ToString goes
 * from value to name through NameOf, and FromConfig goes from name to value through ReadEnum.
 * FromConfig checks the star thresholds while reading, and Stars relies on that order. A bad
 * member is reported on its own node, so the error points at the exact place in the asset.
 */
#include "store/LevelConfig.h"

#include "platform/assets/Config.h"

#include <array>
#include <utility>

namespace Pellix::Levels {
namespace {

constexpr std::array<std::pair<WavePlatformType, const char*>, 6> PLATFORM_TYPES{{
    {WavePlatformType::Default, "Default"},
    {WavePlatformType::BOOST_HEALTH, "BOOST_HEALTH"},
    {WavePlatformType::BOOST_REPAIR, "BOOST_REPAIR"},
    {WavePlatformType::BOOST_TIME, "BOOST_TIME"},
    {WavePlatformType::MECHANIC_BRIDGE, "MECHANIC_BRIDGE"},
    {WavePlatformType::MECHANIC_JUMPER, "MECHANIC_JUMPER"},
}};
constexpr std::array<std::pair<WavePlatformContent, const char*>, 4> CONTENTS{{
    {WavePlatformContent::None, "None"},
    {WavePlatformContent::Coin, "Coin"},
    {WavePlatformContent::Gem, "Gem"},
    {WavePlatformContent::Finish, "Finish"},
}};
constexpr std::array<std::pair<WaveAddictiveEntity, const char*>, 4> ENTITIES{{
    {WaveAddictiveEntity::None, "None"},
    {WaveAddictiveEntity::Coin, "Coin"},
    {WaveAddictiveEntity::Ghost, "Ghost"},
    {WaveAddictiveEntity::Gem, "Gem"},
}};

// Linear search by value; the returned view points at a string literal, so it stays valid for the
// whole run.
template <typename E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, const char*>, N>& table, E v) {
    for (const auto& [value, name] : table) {
        if (value == v) return name;
    }
    // Reached by a value without a row, such as an integer cast to the enumeration. An enumerator
    // added without its row also ends here, and ReadEnum then refuses its name.
    return "Unknown";
}

// The match is exact and case-sensitive: "Coin" is accepted, "coin" is not.
template <typename E, size_t N>
E ReadEnum(const Engine::ConfigNode& node, const std::array<std::pair<E, const char*>, N>& table) {
    const std::string text = node.AsString();
    for (const auto& [value, name] : table) {
        if (text == name) return value;
    }
    // The message lists the accepted names in table order, for example "None, Coin, Gem, Finish".
    std::string allowed;
    for (const auto& entry : table) allowed += (allowed.empty() ? "" : ", ") + std::string(entry.second);
    node.Fail("unknown value \"" + text + "\" (expected one of " + allowed + ")");
}

// An absent key gives 0, the same as the member's default. Both ends of the range are accepted: -1
// and 1 pass, 1.2 fails.
float ReadUnit(const Engine::ConfigNode& wave, const char* key) {
    if (!wave.Has(key)) return 0.0f;
    const Engine::ConfigNode node = wave[key];
    const float v = node.AsFloat();
    if (v < -1.0f || v > 1.0f) node.Fail("must lie in -1 .. 1, found " + std::to_string(v));
    return v;
}

} // namespace

std::string_view ToString(WavePlatformType v) { return NameOf(PLATFORM_TYPES, v); }
std::string_view ToString(WavePlatformContent v) { return NameOf(CONTENTS, v); }
std::string_view ToString(WaveAddictiveEntity v) { return NameOf(ENTITIES, v); }

// With thresholds 10 and 20, a completed run gets 1 star at 9, 2 at 10 and at 19, and 3 at 20. If
// both thresholds are 10, two stars can't occur: 9 gives 1 and 10 gives 3.
int LevelGeneralData::Stars(int goalValue, bool completed) const {
    if (!completed) return 0;
    if (goalValue < twoStarsValue) return 1;
    if (goalValue < threeStarsValue) return 2;
    return 3;
}

int LevelConfig::GemsCount() const {
    int gems = 0;
    for (const LevelWaveData& w : levelData.waves) {
        // Two separate checks, because one wave can hold a gem on its platform and another as its
        // entity, and then counts twice.
        if (w.platformContent == WavePlatformContent::Gem) ++gems;
        if (w.entity == WaveAddictiveEntity::Gem) ++gems;
    }
    return gems;
}

LevelConfig LevelConfig::FromConfig(const Engine::ConfigNode& node) {
    LevelConfig level;
    const Engine::ConfigNode general = node["generalData"];
    LevelGeneralData& g = level.generalData;
    g.startPlatformSpeed = general.Float("startPlatformSpeed");
    if (g.startPlatformSpeed <= 0.0f) general["startPlatformSpeed"].Fail("must be above 0");
    g.threeStarsValue = general.Int("threeStarsValue");
    g.twoStarsValue = general.Int("twoStarsValue");
    // With a threshold of at least 1, a completed run whose goal value is 0 stays at one star.
    if (g.twoStarsValue < 1) general["twoStarsValue"].Fail("must be at least 1");
    if (g.threeStarsValue < g.twoStarsValue) general["threeStarsValue"].Fail("must not be below twoStarsValue");
    g.isGems = general.Bool("isGems");
    g.iconLevelContent = general.String("iconLevelContent");
    g.stackHelping = general.Bool("stackHelping");

    const Engine::ConfigNode waves = node["levelData"]["waves"];
    if (waves.Size() == 0) waves.Fail("a level needs at least one wave");
    for (const Engine::ConfigNode& wave : waves.Elements()) {
        // A new record for each wave, so members left out take their defaults and not the values
        // of the wave before.
        LevelWaveData w;
        if (wave.Has("platformType")) w.platformType = ReadEnum(wave["platformType"], PLATFORM_TYPES);
        w.platformPosition = ReadUnit(wave, "platformPosition");
        if (wave.Has("platformContent")) w.platformContent = ReadEnum(wave["platformContent"], CONTENTS);
        if (wave.Has("entity")) w.entity = ReadEnum(wave["entity"], ENTITIES);
        w.entityPosition = ReadUnit(wave, "entityPosition");
        w.tutorFactory = wave.String("tutorFactory", "");
        level.levelData.waves.push_back(std::move(w));
    }
    return level;
}

} // namespace Pellix::Levels
