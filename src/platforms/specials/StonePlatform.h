#pragma once

#include "bridge/Platform.h"

#include <string>

namespace Pellix::Specials {
class Stone;
}

namespace Pellix::Platforms {

// Announces a rolling stone: at each spawn a new stone is made (hidden, under this platform); a
// horn sounds and the danger warning shows; when the warning is done the stone is let go into the
// world at spawnPosition, queues Defend with itself as origin and rolls on its own, also
// when the platform has gone back to its pool (or spawned again) meanwhile. A warning torn down
// with the run never lets its stone go; the run's tear-down sweeps it.
class StonePlatform final : public Platform {
public:
    std::string stoneTemplate = "Stone";        // editor
    Engine::Vec3 spawnPosition{0, 0.5f, 24};    // editor: world position of the released stone
    std::string hornAudio = "stone_horn";       // editor

    void Spawn() override;
    // The stone is not pooled and stays in play: the platform only forgets it.
    void ReturnToPool() override;

    // The stone of the current spawn (null once the platform went back to its pool).
    Specials::Stone* CurrentStone() const { return stone.Get(); }
    // Whether the current spawn's stone has been let go.
    bool Released() const;

private:
    static void Release(Engine::Weak<Specials::Stone> which, Engine::Vec3 at);
    Engine::Weak<Specials::Stone> stone;
};

} // namespace Pellix::Platforms
