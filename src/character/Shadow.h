#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

#include <string>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Specials {

// A blob under a floating or leaping thing that fades as the thing rises.
class Shadow final : public Engine::Component {
public:
    Engine::Weak<Engine::MeshRenderer> renderer; // editor
    float shadowAlpha = 0.5f;                    // = 0.5 // alpha at distance minMaxDistance.x
    Engine::Vec2 minMaxDistance{0, 2};           // = (0, 2) // world units

    // t := clamp((d - min) / (max - min)); "_BaseColor" keeps its rgb, alpha := (1 - t) x shadowAlpha.
    void SetShadowDistance(float distance);
    void SetDistanceRange(Engine::Vec2 range) { minMaxDistance = range; }
};

// Makes a Shadow from a template and keeps it under the caster (or under targetShadow's height).
class ShadowCaster final : public Engine::Component {
public:
    std::string shadowPrefab = "Shadow";       // editor: the shadow template
    Engine::Vec3 shadowOffset{0, 0.02f, 0};    // editor: from the caster
    Engine::Vec3 shadowSize{1, 1, 1};          // editor: scale of the shadow
    Engine::Weak<Engine::GameObject> targetShadow; // editor: whose height is measured; none = the caster
    bool customDistanceRange = false;          // editor
    Engine::Vec2 distanceRange{0, 2};          // editor

    // Stores the flag and shows or hides the shadow at once (if made).
    void SetShow(bool show);

protected:
    void Start() override;
    void Update() override;
    // A pooled caster takes its shadow out of sight with it, and back.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Make();
    Engine::Weak<Shadow> shadow;
    bool isShow = true;
};

} // namespace Pellix::Specials
