/*
 * Supplies coins, gems and finishes and attaches them to platforms. The enum overload of
 * CreateContent picks a pool, which is built on first request, takes an object from it and passes
 * that to the template overload, which calls Init.
 */
#include "platforms/PlatformContentPool.h"

#include "bridge/Platform.h"

#include "content/Coin.h"
#include "content/Finish.h"
#include "content/Gem.h"

namespace Pellix::Pooling {

PlatformContentPool::PlatformContentPool() = default;
// Defined here because the header only forward-declares the content types, and destroying the
// pools needs them complete.
PlatformContentPool::~PlatformContentPool() = default;

MonoPool<PlatformContent::Coin>& PlatformContentPool::CoinPool() {
    if (!coinPool) coinPool = std::make_unique<MonoPool<PlatformContent::Coin>>(coinTemplate);
    return *coinPool;
}

MonoPool<PlatformContent::Gem>& PlatformContentPool::GemPool() {
    if (!gemPool) gemPool = std::make_unique<MonoPool<PlatformContent::Gem>>(gemTemplate);
    return *gemPool;
}

MonoPool<PlatformContent::Finish>& PlatformContentPool::FinishPool() {
    if (!finishPool) finishPool = std::make_unique<MonoPool<PlatformContent::Finish>>(finishTemplate);
    return *finishPool;
}

void PlatformContentPool::CreateContent(Levels::WavePlatformContent content, Platforms::Platform* platform) {
    // Checked before the switch so that no object is activated or built without a platform to
    // carry it.
    if (!platform) return;
    switch (content) {
    case Levels::WavePlatformContent::None: break;
    case Levels::WavePlatformContent::Coin: CreateContent(CoinPool().CreateObject(), platform); break;
    case Levels::WavePlatformContent::Gem: CreateContent(GemPool().CreateObject(), platform); break;
    case Levels::WavePlatformContent::Finish: CreateContent(FinishPool().CreateObject(), platform); break;
    }
}

} // namespace Pellix::Pooling
