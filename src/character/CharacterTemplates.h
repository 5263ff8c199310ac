#pragma once

#include "platform/assets/Config.h"

namespace Pellix::Engine {
class GameObject;
class Transform;
} // namespace Pellix::Engine

namespace Pellix::CharacterSystem {

// Layers of the run's bodies: the character's own volume and the obstacles' deadly volumes (the
// attack probe looks for the latter). Everything else (layer 0) is ground for the ground probe.
inline constexpr int PLAYER_LAYER = 8;
inline constexpr int OBSTACLES_LAYER = 9;

// Registers the templates "Character", "Golem", "Skeleton", "Gates", "Stone", "Jumper", "Ghost",
// "FlyCoin", "FlyGem" and "Shadow". Their sizes, colours, editor values and animators are data:
// assets/Templates/<name>.json and assets/Animations/<name>.json. The obstacle templates build the
// obstacle alone, for a special platform's template to put on its platform.
void RegisterCharacterTemplates();

// Builds a tree of parts from data: {"name", "mesh": "box|sphere|cylinder|octahedron|quad|prism|cone",
// "position", "rotation" (Euler degrees), "scale", "color": "#RRGGBB", "alpha" (transparent),
// "body" (a kinematic rigid body, for pieces that fly apart), "children": [...]}. Errors name the
// file and the JSON path.
Engine::GameObject* BuildParts(const Engine::ConfigNode& node, Engine::Transform* parent);

} // namespace Pellix::CharacterSystem
