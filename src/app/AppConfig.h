#pragma once

#include "platform/assets/Config.h"

#include <string>

namespace Pellix::Global {

// Build settings of the app frame, from the configuration asset "Configs/AppConfig". Every member
// is optional in the asset; the defaults below apply when it is absent.
struct AppConfig {
    static constexpr const char* ASSET_NAME = "Configs/AppConfig";

    // = "https://pellix.example.org/privacy" // the privacy-policy page (http or https)
    std::string privacyPolicyUrl = "https://pellix.example.org/privacy";
    // = false // switches analytics off (no service gets events, no progression reports)
    bool ignoreEvents = false;

    // Reads the members from a configuration object; a bad member throws ConfigError naming the
    // file and its JSON path (a privacy address that is not http(s) is bad).
    static AppConfig FromConfig(const Engine::ConfigNode& node);
    // Loads ASSET_NAME; a missing file throws ConfigError.
    static AppConfig Load();
};

} // namespace Pellix::Global
