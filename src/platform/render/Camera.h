// Engine rendering: the camera, and (with the presentation work) meshes, materials and lights.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pellix::Engine {

// A perspective camera looking along its object's +z. Works headless: game logic projects
// world points to the screen with it.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;     // world units
    float farClip = 1000.0f;   // world units
    Color backgroundColor{0.5f, 0.7f, 0.9f, 1};

    // The camera tagged "MainCamera" that is active, else the first active camera; nullptr if none.
    static Camera* Main();

    // World point -> screen pixels (origin bottom-left); z = distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels (x, y) and a distance in front of the camera -> world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    int PixelWidth() const;
    int PixelHeight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pellix::Engine
