// The primitive meshes as flat-shaded triangle lists: every triangle has its own three vertices
// and its face normal, so faces read as crisp low-poly facets. Unit size, centred on the origin.
// Triangles are wound so that cross(b - a, c - a) points out of the solid.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

#include <cstdint>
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
// The same mesh indexed for drawing with flat interpolation: the last vertex of each triangle
// (GL's provoking vertex) carries that triangle's face normal; the other two only lend their
// position, so facets that share corners share vertices and far fewer are shaded.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};
IndexedMesh BuildIndexedMesh(PrimitiveMesh mesh);

float MeshBottom(PrimitiveMesh mesh, const Mat4& model);

constexpr int kPrimitiveMeshCount = 7;

} // namespace Pellix::Engine
