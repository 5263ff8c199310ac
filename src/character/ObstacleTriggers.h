#pragma once

#include "platform/core/Component.h"
#include "character/DeathType.h"

namespace Pellix::Specials {

// A volume on a platform template that takes its platform's action out of the queue when the
// character enters it (for platforms whose action no obstacle removes: the bridge gap, the fake).
// Needs a trigger collider on the same object.
class ActionOff final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

// A volume under a gap that records why the character is about to fall (overwriting any earlier
// cause). Needs a trigger collider on the same object.
class FallTrigger final : public Engine::Component {
public:
    Game::DeathType type = Game::DeathType::Fall; // editor
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Pellix::Specials
