#pragma once

#include "platform/host/Host.h"

namespace Pellix {

// The game as the host sees it: its scenes, options, bot and figures.
Engine::GameModule MakeGameModule();

} // namespace Pellix
