#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace Pellix::Engine {

class GameObject;
class Transform;

// Builds an object tree from code plus its JSON data ("Templates/<name>.json" when present,
// else null). Returns the root, created under `parent` (or in the active scene's root).
using TemplateFactory = std::function<GameObject*(Transform* parent, const nlohmann::json& data)>;

class Templates {
public:
    static void Register(const std::string& name, TemplateFactory factory);
    static bool Has(const std::string& name);
    // Throws ConfigError when the name is not registered or its data file is malformed.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static void Clear();

    // Everything registered, by name, to hand back to Restore later: a test that registers
    // stand-ins puts the registry back as it found it.
    using Registry = std::map<std::string, TemplateFactory>;
    static Registry Snapshot();
    static void Restore(Registry registry);
};

} // namespace Pellix::Engine
