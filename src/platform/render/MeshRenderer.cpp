#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace Pellix::Engine {
namespace {
// Built on first call, so it exists before the first component registers.
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> all;
    return all;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> all;
    return all;
}
template <typename T>
void Remove(std::vector<T*>& v, T* item) {
    // The last entry fills the gap, which avoids shifting but changes the order: with lights A, B,
    // C, disabling A leaves C, B, and Main then returns C.
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Renderers(); }
void MeshRenderer::OnEnable() { Renderers().push_back(this); }
void MeshRenderer::OnDisable() { Remove(Renderers(), this); }

Light* Light::Main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { Remove(Lights(), this); }

} // namespace Pellix::Engine
