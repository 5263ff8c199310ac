/*
 * Keeps a pulsing glow on the platform the constructor has selected. Each LateUpdate compares that
 * choice with the lit platform; on a change, Restore gives the old surfaces their emission back
 * before Light records those of the new one. The pulse is then added to the recorded emission.
 */
#include "run/ActivePlatformGlow.h"

#include "platform/core/GameObject.h"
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
    // 6.2832 is a full turn in radians, so 1.4 pulses a second last about 0.71 seconds each. The
    // sine is then moved from -1..1 to 0..1 for the blend.
    const float phase = static_cast<float>(Engine::Time::GameTime()) * PULSE_HZ * 6.2832f;
    const float t = 0.5f + 0.5f * std::sin(phase);
    return Engine::Color::Lerp(glowLow, glowHigh, t);
}

void ActivePlatformGlow::LateUpdate() {
    Platforms::Platform* selected = constructor ? constructor->SelectedPlatform() : nullptr;
    if (selected && (selected->IsStacked() || !selected->GetGameObject().ActiveInHierarchy())) selected = nullptr;
    if (selected != lit.Get()) {
        Restore();
        if (selected) Light(*selected);
    }
    // The weak reference also empties when the platform is destroyed, and then the stored renderer
    // pointers must not be used.
    if (!lit.Get()) return;
    const Engine::Color glow = GlowNow();
    for (const Surface& s : surfaces) {
        // Starts from the recorded emission, not the material's current one, or the glow would add
        // up frame after frame.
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
