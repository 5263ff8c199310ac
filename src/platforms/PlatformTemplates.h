#pragma once

#include "platform/core/GameObject.h"
#include "bridge/Platform.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Pellix::Engine {
class GameObject;
class Transform;
} // namespace Pellix::Engine

namespace Pellix::Platforms {

// The physics layer of walkable ground (every platform's solid collider).
inline constexpr int GROUND_LAYER = 0; // the character's ground probe takes layer 0 as ground

// Builds the common body of a platform template under parent: the root (layer GROUND_LAYER), a
// solid box collider whose top is at y = 0, a kinematic rigid body, the "Graphics" child with the
// shape's parts, and the four footprint markers. Data members, all optional:
//   "width" (= 2), "length" (= 2), "height" (= 0.5): world units;
//   "mass" (= 5): kilograms;
//   "color": "#RRGGBB" (= "#8a6a45"), the slab's colour;
//   "parts": [{"mesh": "Box"|"Cylinder"|..., "position": [x,y,z], "scale": [x,y,z],
//              "rotation": [x,y,z] (degrees), "color": "#RRGGBB"}] drawn on top of or instead of
//             the slab ("slab": false drops the plain slab).
// Returns the root; the caller adds its Platform kind with AddPlatform.
Engine::GameObject* BuildPlatformBody(Engine::Transform* parent, const nlohmann::json& data, const std::string& name);

// Adds T (a Platform kind) to a body made by BuildPlatformBody and configures its footprint.
template <typename T>
T* AddPlatform(Engine::GameObject& root) {
    T* platform = root.AddComponent<T>();
    Engine::Transform& t = root.GetTransform();
    platform->Configure({t.Find("FrontPoint"), t.Find("BackPoint"), t.Find("LeftPoint"), t.Find("RightPoint"),
                         t.Find("Graphics")});
    return platform;
}

// Registers the plain platform templates of every location (names as in the pool configurations
// "Pools/<Location>Platforms").
void RegisterPlatformTemplates();

} // namespace Pellix::Platforms
