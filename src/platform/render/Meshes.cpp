#include "platform/render/Meshes.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace Pellix::Engine {
namespace {

// Adds a triangle, turned so that its normal points away from the centre of the (convex) solid.
void Triangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = Cross(b - a, c - a).Normalized();
    const Vec3 centroid = (a + b + c) / 3.0f;
    if (Dot(n, centroid) < 0) {
        std::swap(b, c);
        n = -n;
    }
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

void Quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

std::vector<MeshVertex> Box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    Quad(v, p[0], p[1], p[2], p[3]); // -z
    Quad(v, p[5], p[4], p[7], p[6]); // +z
    Quad(v, p[4], p[0], p[3], p[7]); // -x
    Quad(v, p[1], p[5], p[6], p[2]); // +x
    Quad(v, p[3], p[2], p[6], p[7]); // +y
    Quad(v, p[4], p[5], p[1], p[0]); // -y
    return v;
}

std::vector<MeshVertex> Icosphere() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : pts) p = p.Normalized() * 0.5f;
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // One subdivision: each face into four, midpoints pushed out to the sphere.
    std::map<std::pair<int, int>, int> midpoints;
    auto mid = [&](int a, int b) {
        const auto key = std::make_pair(std::min(a, b), std::max(a, b));
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        pts.push_back(((pts[static_cast<size_t>(a)] + pts[static_cast<size_t>(b)]) * 0.5f).Normalized() * 0.5f);
        const int index = static_cast<int>(pts.size()) - 1;
        midpoints.emplace(key, index);
        return index;
    };
    std::vector<MeshVertex> v;
    for (const auto& f : faces) {
        const int a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
        const std::array<std::array<int, 3>, 4> sub = {{{f[0], a, c}, {f[1], b, a}, {f[2], c, b}, {a, b, c}}};
        for (const auto& s : sub) {
            Triangle(v, pts[static_cast<size_t>(s[0])], pts[static_cast<size_t>(s[1])], pts[static_cast<size_t>(s[2])]);
        }
    }
    return v;
}

// A solid of revolution sampled at `sides`: radius `bottom` at y = -0.5, `top` at y = +0.5.
std::vector<MeshVertex> Lathe(int sides, float bottom, float top) {
    std::vector<MeshVertex> v;
    const Vec3 down{0, -0.5f, 0}, up{0, 0.5f, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const Vec3 b0 = down + d0 * bottom, b1 = down + d1 * bottom;
        const Vec3 t0 = up + d0 * top, t1 = up + d1 * top;
        if (top > 0) {
            Quad(v, b0, b1, t1, t0);
            Triangle(v, up, t0, t1);
        } else {
            Triangle(v, b0, b1, up);
        }
        Triangle(v, down, b1, b0);
    }
    return v;
}

std::vector<MeshVertex> Octahedron() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    const Vec3 ring[4] = {{h, 0, 0}, {0, 0, h}, {-h, 0, 0}, {0, 0, -h}};
    for (int i = 0; i < 4; ++i) {
        Triangle(v, ring[i], ring[(i + 1) % 4], {0, h, 0});
        Triangle(v, ring[i], ring[(i + 1) % 4], {0, -h, 0});
    }
    return v;
}

std::vector<MeshVertex> QuadMesh() {
    const Vec3 n{0, 0, -1};
    const float h = 0.5f;
    // Wound so that cross(b - a, c - a) = -z, the side it faces.
    return {{{-h, -h, 0}, n}, {{-h, h, 0}, n}, {{h, h, 0}, n}, {{-h, -h, 0}, n}, {{h, h, 0}, n}, {{h, -h, 0}, n}};
}

} // namespace

std::vector<MeshVertex> BuildMesh(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Icosphere();
    case PrimitiveMesh::Cylinder: return Lathe(12, 0.5f, 0.5f);
    case PrimitiveMesh::Octahedron: return Octahedron();
    case PrimitiveMesh::Quad: return QuadMesh();
    case PrimitiveMesh::Prism: return Lathe(6, 0.5f, 0.5f);
    case PrimitiveMesh::Cone: return Lathe(12, 0.5f, 0.0f);
    }
    return Box();
}

IndexedMesh BuildIndexedMesh(PrimitiveMesh mesh) {
    const std::vector<MeshVertex> list = BuildMesh(mesh);
    // Corners closer than this are one position (the lathe's last seam lands a rounding away
    // from its first).
    auto key = [](Vec3 p) {
        auto q = [](float v) { return static_cast<long>(std::lround(v * 8192.0f)); };
        return std::array<long, 3>{q(p.x), q(p.y), q(p.z)};
    };
    IndexedMesh out;
    std::map<std::array<long, 3>, std::vector<uint16_t>> at; // position -> vertices there
    auto add = [&](const MeshVertex& v) {
        out.vertices.push_back(v);
        const auto index = static_cast<uint16_t>(out.vertices.size() - 1);
        at[key(v.position)].push_back(index);
        return index;
    };
    const size_t triangles = list.size() / 3;
    std::vector<int> lastCorner(triangles);
    std::vector<uint16_t> provoking(triangles);
    // First the vertices that carry normals: reuse one of a coplanar neighbour, else claim the
    // corner with the fewest normals so far.
    for (size_t t = 0; t < triangles; ++t) {
        const MeshVertex* tri = &list[t * 3];
        const Vec3 n = tri[0].normal;
        int chosen = -1;
        size_t fewest = SIZE_MAX;
        for (int k = 0; k < 3 && chosen < 0; ++k) {
            const auto it = at.find(key(tri[k].position));
            if (it == at.end()) {
                if (fewest > 0) {
                    fewest = 0;
                    lastCorner[t] = k;
                }
                continue;
            }
            for (uint16_t v : it->second) {
                if (Dot(out.vertices[v].normal, n) > 0.9999f) {
                    chosen = k;
                    provoking[t] = v;
                    break;
                }
            }
            if (chosen < 0 && it->second.size() < fewest) {
                fewest = it->second.size();
                lastCorner[t] = k;
            }
        }
        if (chosen >= 0) {
            lastCorner[t] = chosen;
        } else {
            provoking[t] = add({tri[lastCorner[t]].position, n});
        }
    }
    // Then the other two corners take any vertex at their position; turning the corners
    // round keeps the winding.
    out.indices.reserve(list.size());
    for (size_t t = 0; t < triangles; ++t) {
        const MeshVertex* tri = &list[t * 3];
        for (int step = 1; step <= 3; ++step) {
            const int k = (lastCorner[t] + step) % 3;
            if (step == 3) {
                out.indices.push_back(provoking[t]);
                continue;
            }
            const auto it = at.find(key(tri[k].position));
            out.indices.push_back(it != at.end() ? it->second.front() : add(tri[k]));
        }
    }
    return out;
}

float MeshBottom(PrimitiveMesh mesh, const Mat4& model) {
    // The unit box bounds every primitive; the sphere is close enough to its box for a shadow.
    if (mesh == PrimitiveMesh::Quad) {
        float lowest = INFINITY;
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) lowest = std::min(lowest, model.MultiplyPoint({x, y, 0}).y);
        }
        return lowest;
    }
    // Lowest corner: the y row of the matrix tells which corner sign goes down.
    const float cx = model.m[1], cy = model.m[5], cz = model.m[9];
    return model.m[13] - 0.5f * (std::fabs(cx) + std::fabs(cy) + std::fabs(cz));
}

} // namespace Pellix::Engine
