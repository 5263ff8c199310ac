/*
 * Settles a gem by the stack result of its platform and sends it back to the pool when the
 * matching animation has ended. The flag resolved lets one outcome through per Init, even while
 * that animation is still running.
 */
#include "content/Gem.h"

#include "content/GemGraphics.h"
#include "content/RunContext.h"

namespace Pellix::PlatformContent {

void Gem::Init(Platforms::Platform* platform) {
    BasePlatformContent::Init(platform);
    resolved = false;
    if (GemGraphics* g = graphics.Get()) g->Init();
}

void Gem::PlatformStack(Game::STACK_STATE state) {
    if (state == Game::STACK_STATE::IDEAL) {
        Collect();
    } else {
        Break();
    }
}

void Gem::Collect() {
    if (resolved || !InPlay()) return;
    resolved = true;
    Game::RunContext::Current().AddGems(1);
    if (GemGraphics* g = graphics.Get()) {
        g->Collect([this] { ReturnToPool(); });
    } else {
        // Without graphics nobody would call back, so the gem returns at once.
        ReturnToPool();
    }
}

void Gem::Break() {
    if (resolved || !InPlay()) return;
    resolved = true;
    if (GemGraphics* g = graphics.Get()) {
        g->Break([this] { ReturnToPool(); });
    } else {
        ReturnToPool();
    }
}

void Gem::ReturnToPool() {
    if (!InPlay()) return;
    BasePlatformContent::ReturnToPool();
    // Restored before OnReturn, so listeners receive a gem that is ready for reuse.
    if (GemGraphics* g = graphics.Get()) g->ReSet();
    OnReturn.Invoke(this);
}

} // namespace Pellix::PlatformContent
