#pragma once

#include "content/BasePlatformContent.h"

namespace Pellix::PlatformContent {

class CoinGraphics;

// A coin on a platform: an ideal stack collects it (one coin for the run, counted before the
// animation starts), any other result breaks it. Counted at most once per Init.
class Coin final : public BasePlatformContent {
public:
    Engine::Event<Coin*> OnReturn; // the pool's return hook
    Engine::Weak<CoinGraphics> coin; // editor reference

    void Init(Platforms::Platform* platform) override;
    void PlatformStack(Game::STACK_STATE state) override;
    // Hides and resets the graphics, then raises OnReturn.
    void ReturnToPool() override;
    // Breaks the coin (no count); ReturnToPool when the break animation ends.
    void Break();

private:
    void Collect();
    bool resolved = false; // collected or broken since the last Init
};

} // namespace Pellix::PlatformContent
