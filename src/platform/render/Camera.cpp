/*
 * Keeps a list of the enabled cameras and converts points between world space and screen pixels.
 * OnEnable and OnDisable maintain the list that Main searches, so its order is the order of
 * enabling. Both conversions use the same field of view and Screen size, which makes one the
 * inverse of the other for points in front of the camera.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <vector>

namespace Pellix::Engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        // A tagged camera wins wherever it stands in the list; the first entry is only the
        // fallback.
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Mat4 Camera::ViewMatrix() const { return Mat4::View(GetTransform().Position(), GetTransform().Rotation()); }

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 view = ViewMatrix().MultiplyPoint(world);
    const Vec4 clip = ProjectionMatrix() * Vec4{view.x, view.y, view.z, 1};
    // Avoids a division by zero for points level with the eye.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(PixelWidth()), (ndcY * 0.5f + 0.5f) * static_cast<float>(PixelHeight()), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    // Half the view height at distance 1: 90 degrees gives 1, so at distance 10 the top edge is 10
    // units up.
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vec3 view{ndcX * t * Aspect() * screen.z, ndcY * t * screen.z, screen.z};
    return GetTransform().Position() + GetTransform().Rotation() * view;
}

} // namespace Pellix::Engine
