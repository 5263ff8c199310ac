#pragma once

#include "platforms/Platform.h"

#include <string>

namespace Pellix::Specials {
class Stone;
}

namespace Pellix::Platforms {

// Announces a rolling stone: at each spawn a new stone is made (hidden, under this platform) and
// queues Defend with the stone as origin; a horn sounds and the danger warning shows; when the
// warning is done the stone is let go into the world at spawnPosition and rolls on its own.
class StonePlatform final : public Platform {
public:
    std::string stoneTemplate = "Stone";        // editor
    Engine::Vec3 spawnPosition{0, 0.5f, 24};    // editor: world position of the released stone
    std::string hornAudio = "stone_horn";       // editor

    void Spawn() override;
    // The stone is not pooled; one never released (the platform left first) goes with it and its
    // Defend leaves the action queue.
    void ReturnToPool() override;

    Specials::Stone* CurrentStone() const { return stone.Get(); }
    bool Released() const { return released; }

private:
    void Release(Engine::Weak<Specials::Stone> which);
    Engine::Weak<Specials::Stone> stone;
    bool released = false;
};

} // namespace Pellix::Platforms
