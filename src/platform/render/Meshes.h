// The primitive meshes as flat-shaded triangle lists: every triangle has its own three vertices
// and its face normal, so faces read as crisp low-poly facets. Unit size, centred on the origin.
// Triangles are wound so that cross(b - a, c - a) points out of the solid.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

#include <vector>

namespace Pellix::Engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Box: 1x1x1. Sphere: an icosphere (80 faces) of diameter 1. Cylinder, Cone, Prism: axis along y,
// height 1, diameter 1; the cylinder has 12 sides, the prism 6 (a crystal), the cone's tip at +y.
// Octahedron: tips at +-0.5 on each axis. Quad: 1x1 in the xy plane facing -z (towards a camera
// looking along +z), seen from both sides.
std::vector<MeshVertex> BuildMesh(PrimitiveMesh mesh);

// The lowest point of the mesh in world space under `model` (for shadows resting below objects).
float MeshBottom(PrimitiveMesh mesh, const Mat4& model);

constexpr int kPrimitiveMeshCount = 7;

} // namespace Pellix::Engine
