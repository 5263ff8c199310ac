/*
 * Turns a platform's stack result into one outcome for the pick-up on it. Collect and Break share
 * the resolved flag, so whichever comes first shuts out the other until Init clears it. Both hand
 * ReturnToPool to the graphics as the callback that runs when the animation ends.
 */
#include "content/Collectible.h"

#include "content/Coin.h"
#include "character/CoinGraphics.h"
#include "content/Gem.h"
#include "character/GemGraphics.h"

namespace Pellix::PlatformContent {

template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
void Collectible<Self, Graphics, Count>::Init(Platforms::Platform* platform) {
    BasePlatformContent::Init(platform);
    resolved = false;
    if (Graphics* g = graphics.Get()) g->Init();
}

template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
void Collectible<Self, Graphics, Count>::PlatformStack(Game::STACK_STATE state) {
    if (state == Game::STACK_STATE::IDEAL) {
        Collect();
    } else {
        Break();
    }
}

template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
void Collectible<Self, Graphics, Count>::Collect() {
    if (resolved || !InPlay()) return;
    resolved = true;
    (Game::RunContext::Current().*Count)(1);
    if (Graphics* g = graphics.Get()) {
        g->Collect([this] { ReturnToPool(); });
    } else {
        // With no graphics there is no animation to wait for, so the pick-up goes back at once.
        ReturnToPool();
    }
}

template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
void Collectible<Self, Graphics, Count>::Break() {
    if (resolved || !InPlay()) return;
    resolved = true;
    if (Graphics* g = graphics.Get()) {
        g->Break([this] { ReturnToPool(); });
    } else {
        ReturnToPool();
    }
}

template <typename Self, typename Graphics, void (Game::IRunContext::*Count)(int)>
void Collectible<Self, Graphics, Count>::ReturnToPool() {
    // A second call, such as a late callback after the pool took the pick-up back, must not raise
    // OnReturn again.
    if (!InPlay()) return;
    BasePlatformContent::ReturnToPool();
    if (Graphics* g = graphics.Get()) g->ReSet();
    // OnReturn comes last, so its listeners receive a pick-up whose graphics are already reset.
    OnReturn.Invoke(static_cast<Self*>(this));
}

template class Collectible<Coin, CoinGraphics, &Game::IRunContext::AddCoins>;
template class Collectible<Gem, GemGraphics, &Game::IRunContext::AddGems>;

} // namespace Pellix::PlatformContent
