#pragma once

#include <string>
#include <vector>

namespace Pellix::Pooling {

// An ordered list of platform template names: a location's plain or special platforms, or the
// scene's boost platforms (HEALTH, REPAIR, TIME in this order). Loaded from a configuration asset
// such as "Pools/ForestPlatforms": {"templates": ["ForestPlank", ...]}; at least one template.
struct PlatformPoolConfig {
    std::vector<std::string> templates;

    // Loads and validates the named asset; throws ConfigError naming the file and JSON path
    // (an empty list, a name that is not a registered template).
    static PlatformPoolConfig Load(const std::string& assetName);
};

} // namespace Pellix::Pooling
