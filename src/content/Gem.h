#pragma once

#include "content/BasePlatformContent.h"

namespace Pellix::PlatformContent {

class GemGraphics;

// A gem on a platform: collected by an ideal stack (one gem for the run, counted before the
// animation starts), broken by any other result. Counted at most once per Init.
class Gem final : public BasePlatformContent {
public:
    Engine::Event<Gem*> OnReturn; // the pool's return hook
    Engine::Weak<GemGraphics> graphics; // editor reference

    void Init(Platforms::Platform* platform) override;
    void PlatformStack(Game::STACK_STATE state) override;
    void ReturnToPool() override;

private:
    void Collect();
    void Break();
    bool resolved = false;
};

} // namespace Pellix::PlatformContent
