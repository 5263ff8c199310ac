// Puts the scenery on screen: each frame it hands the background picture of the Background's
// tiles (the cross-fade of the old location's picture over the new one) and the container's
// scroll to the renderer, and matches the distance haze to the sky.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace Pellix::Game {

class Background;

class BackgroundPainter final : public Engine::Component {
public:
    explicit BackgroundPainter(Engine::Weak<Background> background, float tileHeight = 1920)
        : background(std::move(background)), tileHeight(tileHeight) {}

    // The scroll the renderer gets: the container's offset from its start in tile heights
    // (negative: the picture moves down the screen as the bridge comes on).
    float Scroll() const { return scroll; }
    // The picture handed to the renderer now (a blend while locations cross-fade).
    const std::shared_ptr<Engine::Texture>& Shown() const { return shown; }

    // Copies the Background's state to the renderer now (LateUpdate does it every frame).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Texture> Blend(const std::string& top, const std::string& down, float alpha);

    Engine::Weak<Background> background;
    float tileHeight;
    float scroll = 0;
    std::shared_ptr<Engine::Texture> shown;
    std::shared_ptr<Engine::Texture> blended; // reused for every cross-fade step
    std::string blendTop, blendDown;
    float blendAlpha = -1;
};

} // namespace Pellix::Game
