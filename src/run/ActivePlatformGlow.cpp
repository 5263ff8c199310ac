#include "run/ActivePlatformGlow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"

#include <cmath>
#include <string>

namespace Pellix::Game {

namespace {
const std::string& EmissionName() {
    static const std::string name = "_EmissionColor";
    return name;
}
} // namespace

Engine::Color ActivePlatformGlow::GlowNow() const {
    const float phase = static_cast<float>(Engine::Time::GameTime()) * PULSE_HZ * 6.2832f;
    const float t = 0.5f + 0.5f * std::sin(phase);
    return Engine::Color::Lerp(glowLow, glowHigh, t);
}

void ActivePlatformGlow::Start() {
    if (!edgeRails) return;
    Engine::GameObject* holder = GetGameObject().OwnerScene().CreateObject("ActiveRails", &GetTransform());
    for (const char* side : {"Left", "Right"}) {
        Engine::GameObject* rail = GetGameObject().OwnerScene().CreateObject(side, &holder->GetTransform());
        for (const bool border : {true, false}) {
            Engine::GameObject* part = GetGameObject().OwnerScene().CreateObject(border ? "Border" : "Rail", &rail->GetTransform());
            Engine::Material material(border ? Engine::Color{0.06f, 0.06f, 0.07f, 1} : Engine::Color{0.98f, 0.98f, 0.96f, 1});
            material.unlit = true;
            auto* renderer = part->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box, material);
            renderer->castShadows = false;
        }
    }
    holder->SetActive(false);
    rails = holder;
}

bool ActivePlatformGlow::RailsShown() const {
    const Engine::GameObject* holder = rails.Get();
    return holder && holder->ActiveSelf() && lit.Get();
}

void ActivePlatformGlow::PlaceRails() {
    Engine::GameObject* holder = rails.Get();
    if (!holder) return;
    Platforms::Platform* platform = lit.Get();
    if (holder->ActiveSelf() != (platform != nullptr)) holder->SetActive(platform != nullptr);
    if (!platform) return;
    // Lying on the top along the long edges, inside them, a little above the surface.
    const Engine::Vec3 p = platform->GetTransform().Position();
    const float outer = RAIL_WIDTH + 2 * RAIL_BORDER;
    const float length = platform->Length() * 0.92f;
    const std::vector<Engine::Transform*>& sides = holder->GetTransform().Children();
    for (size_t i = 0; i < sides.size(); ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        sides[i]->SetPosition({p.x + side * (platform->Width() * 0.5f - outer * 0.5f - 0.02f), p.y, p.z});
        const std::vector<Engine::Transform*>& parts = sides[i]->Children();
        if (parts.size() < 2) continue;
        parts[0]->SetLocalPosition({0, 0.02f, 0});
        parts[0]->SetLocalScale({outer, 0.05f, length + 2 * RAIL_BORDER});
        parts[1]->SetLocalPosition({0, 0.05f, 0});
        parts[1]->SetLocalScale({RAIL_WIDTH, 0.05f, length});
    }
}

void ActivePlatformGlow::LateUpdate() {
    Platforms::Platform* selected = constructor ? constructor->SelectedPlatform() : nullptr;
    if (selected && (selected->IsStacked() || !selected->GetGameObject().ActiveInHierarchy())) selected = nullptr;
    if (selected != lit.Get()) {
        Restore();
        if (selected) Light(*selected);
    }
    PlaceRails();
    if (!lit.Get()) return;
    const Engine::Color glow = GlowNow();
    for (const Surface& s : surfaces) {
        const Engine::Color own = s.hadEmission ? s.emission : Engine::Color{0, 0, 0, 1};
        s.renderer->GetMaterial().SetColor(EmissionName(), {own.r + glow.r, own.g + glow.g, own.b + glow.b, 1});
    }
}

void ActivePlatformGlow::Light(Platforms::Platform& platform) {
    if (surfaces.capacity() == 0) {
        surfaces.reserve(16);
        found.reserve(16);
    }
    found.clear();
    // The platform's own visual child only: obstacles and content standing on it keep their look.
    Engine::Transform* graphics = platform.Graphics();
    (graphics ? graphics->GetGameObject() : platform.GetGameObject()).GetComponentsInChildren(found);
    surfaces.clear();
    for (Engine::MeshRenderer* r : found) {
        const Engine::Material& m = r->GetMaterial();
        if (m.unlit || m.transparent) continue;
        surfaces.push_back({r, m.GetColor(EmissionName()), m.HasColor(EmissionName())});
    }
    lit = &platform;
}

void ActivePlatformGlow::Restore() {
    // The surfaces live as long as their platform: touch them only while it does.
    if (lit.Get()) {
        for (const Surface& s : surfaces) {
            s.renderer->GetMaterial().SetColor(EmissionName(), s.hadEmission ? s.emission : Engine::Color{0, 0, 0, 1});
        }
    }
    surfaces.clear();
    lit.Reset();
}

} // namespace Pellix::Game
