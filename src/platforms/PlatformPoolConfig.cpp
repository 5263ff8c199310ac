/*
 * Reads the "templates" list of a configuration asset in file order and checks each name against
 * the template registry, so templates must be registered before a configuration that names them is
 * loaded.
 */
#include "platforms/PlatformPoolConfig.h"

#include "platform/assets/Config.h"
#include "platform/assets/Templates.h"

namespace Pellix::Pooling {

PlatformPoolConfig PlatformPoolConfig::Load(const std::string& assetName) {
    const Engine::ConfigNode root = Engine::Assets::LoadConfig(assetName);
    const Engine::ConfigNode list = root["templates"];
    PlatformPoolConfig config;
    for (const Engine::ConfigNode& item : list.Elements()) {
        std::string name = item.AsString();
        // Failing on the item, not on the list, ties the error to the bad entry.
        if (!Engine::Templates::Has(name)) item.Fail("no template is registered under '" + name + "'");
        config.templates.push_back(std::move(name));
    }
    if (config.templates.empty()) list.Fail("a platform pool needs at least one template");
    return config;
}

} // namespace Pellix::Pooling
