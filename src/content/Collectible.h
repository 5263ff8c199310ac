#pragma once

#include "content/BasePlatformContent.h"
#include "content/RunContext.h"

namespace Pellix::PlatformContent {

// A pick-up on a platform (the coin, the gem): an ideal stack collects it (one for the run, counted
// through `Count` before the animation starts), any other result breaks it. Counted at most once
// per Init. `Graphics` plays it: Init(), Collect(done), Break(done), ReSet(). The members are
// defined, and the two pick-ups instantiated, in Collectible.cpp.
template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
class Collectible : public BasePlatformContent {
public:
    Engine::Event<Self*> OnReturn;       // the pool's return hook
    Engine::Weak<Graphics> graphics;     // editor reference

    void Init(Platforms::Platform* platform) override;
    void PlatformStack(Game::STACK_STATE state) override;
    // Hides and resets the graphics, then raises OnReturn.
    void ReturnToPool() override;
    // Breaks it (no count); ReturnToPool when the break animation ends.
    void Break();

private:
    void Collect();
    bool resolved = false; // collected or broken since the last Init
};

} // namespace Pellix::PlatformContent
