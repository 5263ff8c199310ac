#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <vector>

namespace Pellix::Engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Octahedron, Quad, Prism, Cone };

// Draws one primitive mesh (unit size, centred; scaled by its transform) with its own material.
// Headless it is data only; the renderer of the presentation layer draws every enabled one.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveMesh mesh, Material material) : mesh(mesh), material_(std::move(material)) {}

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    bool castShadows = true; // a blob shadow under it on the bridge
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

    // Every enabled renderer in an active object, in no fixed order (the renderer sorts).
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Material material_;
};

// The scene's directional light; the location sets its colour.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    // The first enabled light, or nullptr.
    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pellix::Engine
