// The building blocks the scene builders share for the card family of screens (the privacy
// notice, the menus, the shop): the palette and the small widget helpers.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "platform/ui/UI.h"
#include "ui/common/Icons.h"

#include <string>

namespace Pellix::Scenes::CardKit {

// Cream cards, dark ink, green primary buttons.
inline const Engine::Color CREAM{0.98f, 0.97f, 0.93f, 1};
inline const Engine::Color INK{0.16f, 0.20f, 0.17f, 1};
inline const Engine::Color GREEN{0.20f, 0.62f, 0.30f, 1};

// A fixed-size box at anchor (default: centred) in parent, moved by offset (canvas units).
inline Engine::GameObject* Box(Engine::Scene& scene, const char* name, Engine::GameObject* parent, Engine::Vec2 size,
                               Engine::Vec2 offset, Engine::Vec2 anchor = {0.5f, 0.5f}) {
    Engine::GameObject* object = scene.CreateObject(name, &parent->GetTransform());
    Engine::UI::RectOf(*object).Place(anchor, size, offset);
    return object;
}

// A box filling parent.
inline Engine::GameObject* Fill(Engine::Scene& scene, const char* name, Engine::GameObject* parent) {
    Engine::GameObject* object = scene.CreateObject(name, &parent->GetTransform());
    Engine::UI::RectOf(*object).Stretch();
    return object;
}

// An empty text on object, in the card family's face.
inline Engine::UI::Text* Label(Engine::GameObject* object, float size, Engine::Color color, bool bold,
                               Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter) {
    auto* text = object->AddComponent<Engine::UI::Text>("", size, anchor);
    text->color = color;
    if (bold) text->SetStyle(Engine::UI::FontStyle::Bold);
    return text;
}

// One of the game's icons in a box of its own, its shape kept; it takes no touches.
inline Engine::UI::Image* Icon(Engine::Scene& scene, const char* name, Engine::GameObject* parent, const std::string& icon,
                               Engine::Vec2 size, Engine::Vec2 offset) {
    Engine::GameObject* object = Box(scene, name, parent, size, offset);
    auto* image = object->AddComponent<Engine::UI::Image>(UI::Icons::Sprite(icon));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

} // namespace Pellix::Scenes::CardKit
