/*
 * Maps template names to factories and runs a factory with the JSON data of the same name. A
 * template must be registered before Instantiate is called; its data file is optional and comes
 * through the Assets cache.
 */
#include "platform/assets/Templates.h"

#include "platform/assets/Config.h"

#include <filesystem>
#include <map>

namespace Pellix::Engine {
namespace {
std::map<std::string, TemplateFactory>& Registry() {
    static std::map<std::string, TemplateFactory> registry;
    return registry;
}
} // namespace

// Registering a name again replaces its earlier factory.
void Templates::Register(const std::string& name, TemplateFactory factory) { Registry()[name] = std::move(factory); }

bool Templates::Has(const std::string& name) { return Registry().count(name) != 0; }

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) throw ConfigError("Templates/" + name, "", "no template registered under this name");
    // Static so that the null value passed for a template without a data file outlives the call.
    static const nlohmann::json none;
    const std::string asset = "Templates/" + name;
    std::error_code ec;
    // With the error code, exists() reports a failed lookup as false and does not throw, so the
    // factory then gets null.
    const nlohmann::json& data = std::filesystem::exists(Assets::ConfigPath(asset), ec) ? Assets::LoadJson(asset) : none;
    return it->second(parent, data);
}

void Templates::Clear() { Registry().clear(); }

} // namespace Pellix::Engine
