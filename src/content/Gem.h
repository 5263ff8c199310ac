#pragma once

#include "content/Collectible.h"

namespace Pellix::PlatformContent {

class GemGraphics;

// A gem on a platform: one gem for the run when an ideal stack collects it (see Collectible).
class Gem final : public Collectible<Gem, GemGraphics, &Game::IRunContext::AddGems> {};

} // namespace Pellix::PlatformContent
