/*
 * Builds the ordered list of locations from a config tree and answers lookups on it. Values are
 * checked while they are read, and a bad one is reported at its own node. Lookups scan from the
 * front, and GetAvailableLocations returns a prefix of the list, so the asset's order is part of
 * the behaviour.
 */
#include "store/LocationConfig.h"

#include "platform/assets/Config.h"

#include <stdexcept>

namespace Pellix::Locations {
namespace {

Engine::Color ReadColor(const Engine::ConfigNode& node) {
    // The size is tested first so that the loop below indexes four existing elements.
    if (node.Size() != 4) node.Fail("a colour is four numbers: red, green, blue, alpha");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        c[i] = node[i].AsFloat();
        if (c[i] < 0.0f || c[i] > 1.0f) node[i].Fail("a colour channel must lie in 0 .. 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

// Fails on the field's own node rather than the record, so the error path points at the empty
// text.
std::string NonEmpty(const Engine::ConfigNode& node, const char* key) {
    std::string text = node.String(key);
    if (text.empty()) node[key].Fail("must not be empty");
    return text;
}

} // namespace

LocationConfig LocationConfig::LoadConfig() { return FromConfig(Engine::Assets::LoadConfig(FILE_NAME)); }

LocationConfig LocationConfig::FromConfig(const Engine::ConfigNode& root) {
    LocationConfig config;
    const Engine::ConfigNode list = root["locations"];
    if (list.Size() == 0) list.Fail("at least one location is needed");
    for (const Engine::ConfigNode& node : list.Elements()) {
        Location l;
        l.id = NonEmpty(node, "id");
        l.name = NonEmpty(node, "name");
        l.platformPool = NonEmpty(node, "platformPool");
        l.specialsPool = NonEmpty(node, "specialsPool");
        l.background = NonEmpty(node, "background");
        l.lightColor = ReadColor(node["lightColor"]);
        l.maxCombo = node.Int("maxCombo");
        if (l.maxCombo < 1) node["maxCombo"].Fail("must be at least 1");
        l.startSpeed = node.Float("startSpeed");
        if (l.startSpeed <= 0.0f) node["startSpeed"].Fail("must be above 0");
        l.platformSprite = NonEmpty(node, "platformSprite");
        l.coinValue = node.Int("coinValue");
        if (l.coinValue < 0) node["coinValue"].Fail("must not be negative");
        config.locations.push_back(std::move(l));
    }
    return config;
}

const Location& LocationConfig::GetLocation(const std::string& locationId) const {
    for (const Location& l : locations) {
        if (l.id == locationId) return l;
    }
    throw std::invalid_argument(NOT_FOUND);
}

const Location& LocationConfig::FirsrLocation() const {
    if (locations.empty()) throw std::invalid_argument(NOT_FOUND);
    return locations.front();
}

// Returns copies, which stay usable after the config is gone. With ids a, b, c and b playing, i is
// 1 and the range ends at begin() + 2, which gives a and b.
std::vector<Location> LocationConfig::GetAvailableLocations(const std::optional<std::string>& playingLocation) const {
    if (!playingLocation) return {FirsrLocation()};
    for (size_t i = 0; i < locations.size(); ++i) {
        if (locations[i].id == *playingLocation) {
            return std::vector<Location>(locations.begin(), locations.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
    throw std::invalid_argument(NOT_FOUND);
}

} // namespace Pellix::Locations
