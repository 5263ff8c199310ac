// Scene-wide look settings the game sets and the renderer reads every frame: the background
// picture behind the scene, distance fog and blob-shadow strength. Main thread only.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Pellix::Engine {

struct RenderSettings {
    // Drawn over the whole screen behind the scene, filling its width; empty: the camera's
    // background colour. Give it `repeat` to tile vertically as it scrolls.
    static inline std::shared_ptr<Texture> background;
    // Vertical offset of the background, in picture heights (1 = one whole picture); grows upwards.
    static inline float backgroundScroll = 0.0f;
    // Multiplies the background picture (a location's tint, a fade to black).
    static inline Color backgroundTint = Color::White();

    // Surfaces fade into fogColor between fogStart and fogEnd (world units from the camera).
    // fogEnd <= fogStart switches fog off.
    static inline float fogStart = 30.0f;  // = 30
    static inline float fogEnd = 90.0f;    // = 90
    static inline Color fogColor{0.78f, 0.86f, 0.92f, 1}; // a light haze matching most skies

    // Darkness of a blob shadow at its centre, for an object resting on the surface (0..1).
    static inline float shadowStrength = 0.38f; // = 0.38
    // Farthest a shadow is cast below an object, world units; it fades out on the way.
    static inline float shadowMaxDistance = 6.0f; // = 6
};

} // namespace Pellix::Engine
