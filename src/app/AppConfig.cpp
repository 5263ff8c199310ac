/*
 * Reads the app settings over their built-in defaults and rejects bad values at load time, so
 * callers receive a checked configuration.
 */
#include "app/AppConfig.h"

#include "platform/services/Device.h"

namespace Pellix::Global {

AppConfig AppConfig::FromConfig(const Engine::ConfigNode& node) {
    AppConfig config;
    if (!node.Json().is_object()) node.Fail("expected an object");
    config.privacyPolicyUrl = node.String("privacyPolicyUrl", config.privacyPolicyUrl);
    // Runs on the final value, so the default address must pass the same test as a configured one.
    if (!Engine::Device::IsOpenableUrl(config.privacyPolicyUrl)) {
        node["privacyPolicyUrl"].Fail("not an http(s) address: '" + config.privacyPolicyUrl + "'");
    }
    config.ignoreEvents = node.Bool("ignoreEvents", config.ignoreEvents);
    return config;
}

AppConfig AppConfig::Load() { return FromConfig(Engine::Assets::LoadConfig(ASSET_NAME)); }

} // namespace Pellix::Global
