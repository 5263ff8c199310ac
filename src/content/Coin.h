#pragma once

#include "content/Collectible.h"

namespace Pellix::PlatformContent {

class CoinGraphics;

// A coin on a platform: one coin for the run when an ideal stack collects it (see Collectible).
class Coin final : public Collectible<Coin, CoinGraphics, &Game::IRunContext::AddCoins> {};

} // namespace Pellix::PlatformContent
