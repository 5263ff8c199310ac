/*
 * Settles a coin once per stay on a platform: the stack result either counts it or breaks it, the
 * graphics play the matching animation, and its end leads to ReturnToPool. Without graphics the
 * coin returns at once.
 */
#include "content/Coin.h"

#include "content/CoinGraphics.h"
#include "content/RunContext.h"

namespace Pellix::PlatformContent {

void Coin::Init(Platforms::Platform* platform) {
    BasePlatformContent::Init(platform);
    resolved = false;
    if (CoinGraphics* g = coin.Get()) g->Init();
}

void Coin::PlatformStack(Game::STACK_STATE state) {
    if (state == Game::STACK_STATE::IDEAL) {
        Collect();
    } else {
        Break();
    }
}

void Coin::Collect() {
    if (resolved || !InPlay()) return;
    resolved = true;
    Game::RunContext::Current().AddCoins(1);
    if (CoinGraphics* g = coin.Get()) {
        g->Collect([this] { ReturnToPool(); });
    } else {
        ReturnToPool();
    }
}

void Coin::Break() {
    if (resolved || !InPlay()) return;
    resolved = true;
    if (CoinGraphics* g = coin.Get()) {
        g->Break([this] { ReturnToPool(); });
    } else {
        ReturnToPool();
    }
}

void Coin::ReturnToPool() {
    // The base call below clears InPlay, so a repeated call stops here and OnReturn is raised once
    // per Init.
    if (!InPlay()) return;
    BasePlatformContent::ReturnToPool();
    if (CoinGraphics* g = coin.Get()) g->ReSet();
    OnReturn.Invoke(this);
}

} // namespace Pellix::PlatformContent
