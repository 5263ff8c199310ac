#pragma once

#include "bridge/Platform.h"

namespace Pellix::Platforms {

// A gap in the bridge: queues Jump (origin: this platform) at its spawn. An action-off volume on
// its far deck takes the Jump out of the queue; a fall trigger in the gap records DeathType Bridge.
class BridgePlatform final : public Platform {
public:

    void Spawn() override;
};

} // namespace Pellix::Platforms
