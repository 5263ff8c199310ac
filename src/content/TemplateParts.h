#pragma once

#include "platform/assets/Config.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

#include <string>

namespace Pellix::Engine {
class GameObject;
}

// Small builders shared by the content and special platform templates. Reads take the member from
// a template's data (absent: the fallback) and throw ConfigError naming the file and JSON path.
namespace Pellix::PlatformContent::TemplateParts {

// [x, y, z]
Engine::Vec3 VectorOf(const Engine::ConfigNode& data, const std::string& key, Engine::Vec3 fallback);
// "#RRGGBB" or "#RRGGBBAA"
Engine::Color ColorOf(const Engine::ConfigNode& data, const std::string& key, Engine::Color fallback);
// A child of parent drawing one primitive; rotation in degrees. Returns the child.
Engine::GameObject* AddPart(Engine::GameObject& parent, const std::string& name, Engine::PrimitiveMesh mesh,
                            Engine::Vec3 position, Engine::Vec3 scale, Engine::Vec3 rotation, Engine::Color color);
// The nested member of data (an object), or an empty object node when absent.
Engine::ConfigNode Section(const Engine::ConfigNode& data, const std::string& key);

} // namespace Pellix::PlatformContent::TemplateParts
