#pragma once

#include "bridge/Platform.h"

#include <memory>
#include <string>

namespace Pellix::Engine {
class Collider;
}
namespace Pellix::Specials {
class Destroyer;
}

namespace Pellix::Platforms {

// A platform that breaks apart when it lands: it then queues Jump (origin: this platform), lets the
// character fall through and throws its pieces. In endless runs the Repair rune keeps it whole on
// an IDEAL landing (no Jump asked). Its action-off volume is live only while it is broken, so only
// the Jump it queued is taken out; a fall trigger under it records DeathType FakePlatform.
class FakePlatform final : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    Engine::Weak<Engine::Collider> platformCollider;   // editor: the deck the character walks on
    Engine::Weak<Engine::GameObject> destroyPlatform;  // editor: parent of the breakable pieces
    Engine::Weak<Engine::GameObject> destroyVec;       // editor: point the pieces fly away from
    Engine::Weak<Engine::Collider> actionOffVolume;    // editor: the action-off trigger
    std::string destroyAudio = "fake_break";           // editor

    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;
    void ReturnToPool() override;

    bool Broken() const;

private:
    void EnsureDestroyer();
    void BreakApart();
    std::unique_ptr<Specials::Destroyer> destroyer;
};

} // namespace Pellix::Platforms
