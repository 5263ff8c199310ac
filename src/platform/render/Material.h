#pragma once

#include "platform/math/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Pellix::Engine {

// Named colour and number properties of a surface: "_Color", "_BaseColor", "_EmissionColor",
// "_Alpha", "_Luminance", ... Unknown names read as defaults (white, 0). Copying is cheap enough
// for templates; each renderer owns its own copy, so changing one platform's colour changes only it.
class Material {
public:
    Material() = default;
    explicit Material(Color baseColor) { SetColor("_BaseColor", baseColor); }

    bool HasColor(const std::string& name) const;
    Color GetColor(const std::string& name) const;   // = white when absent
    void SetColor(const std::string& name, Color value);
    bool HasFloat(const std::string& name) const;
    float GetFloat(const std::string& name) const;   // = 0 when absent
    void SetFloat(const std::string& name, float value);

    bool transparent = false; // drawn in the sorted transparent pass
    bool unlit = false;       // ignores the light (sky, icons, ghosts)

    const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

} // namespace Pellix::Engine
