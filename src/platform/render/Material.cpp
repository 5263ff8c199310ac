/*
 * Keeps colours and numbers in two separate lists searched linearly by name; the setters overwrite
 * a match before they would append, so a name occurs at most once per list.
 */
#include "platform/render/Material.h"

namespace Pellix::Engine {

bool Material::HasColor(const std::string& name) const {
    for (const auto& [n, c] : colors_) {
        if (n == name) return true;
    }
    return false;
}

Color Material::GetColor(const std::string& name) const {
    for (const auto& [n, c] : colors_) {
        if (n == name) return c;
    }
    // A stored white gives the same result, so only HasColor can tell whether the name is set.
    return Color::White();
}

void Material::SetColor(const std::string& name, Color value) {
    // Bound by reference, so the assignment below changes the stored entry and not a copy.
    for (auto& [n, c] : colors_) {
        if (n == name) {
            c = value;
            return;
        }
    }
    colors_.emplace_back(name, value);
}

bool Material::HasFloat(const std::string& name) const {
    for (const auto& [n, f] : floats_) {
        if (n == name) return true;
    }
    return false;
}

float Material::GetFloat(const std::string& name) const {
    for (const auto& [n, f] : floats_) {
        if (n == name) return f;
    }
    return 0.0f;
}

void Material::SetFloat(const std::string& name, float value) {
    for (auto& [n, f] : floats_) {
        if (n == name) {
            f = value;
            return;
        }
    }
    floats_.emplace_back(name, value);
}

} // namespace Pellix::Engine
