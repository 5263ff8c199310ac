/*
 * Keeps one process-wide map from template names to factories and builds object trees through it.
 * Instantiate hands the factory the JSON asset of the same name, or a null value when that file
 * does not exist.
 */
#include "platform/assets/Templates.h"

#include "platform/assets/Config.h"

#include <filesystem>
#include <map>

namespace Pellix::Engine {
namespace {
// Constructed on the first call, so registration works even during static initialisation.
Templates::Registry& Factories() {
    static Templates::Registry registry;
    return registry;
}
} // namespace

void Templates::Register(const std::string& name, TemplateFactory factory) { Factories()[name] = std::move(factory); }

bool Templates::Has(const std::string& name) { return Factories().count(name) != 0; }

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = Factories().find(name);
    if (it == Factories().end()) throw ConfigError("Templates/" + name, "", "no template registered under this name");
    static const nlohmann::json none;
    const std::string asset = "Templates/" + name;
    std::error_code ec;
    // With the error code, exists answers false instead of throwing, so a failed lookup also gives
    // null data.
    const nlohmann::json& data = std::filesystem::exists(Assets::ConfigPath(asset), ec) ? Assets::LoadJson(asset) : none;
    return it->second(parent, data);
}

void Templates::Clear() { Factories().clear(); }

Templates::Registry Templates::Snapshot() { return Factories(); }

void Templates::Restore(Registry registry) { Factories() = std::move(registry); }

} // namespace Pellix::Engine
