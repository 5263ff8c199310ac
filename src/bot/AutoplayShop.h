// The built-in player's answers to the shop, the exchanger, the crystal shop and the test store.
#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// Answers what is on screen as a player would, with at most one press every half second of host
// time: confirms the test store's card, takes the crystal shop's prize and leaves it, leaves the
// exchanger, and in the shop walks to the first item it can afford (a boost or its next level
// for coins, a rune for crystals) keeping at least keepCoins, buys it, and backs out when nothing
// more is affordable; leaves everything to the menus' answers while the tutorial runs. Returns
// true when it pressed something this call. Main thread.
bool AnswerShop(Engine::Scene& scene, int keepCoins = 0);

// Whether the shop holds something the player can afford now, keeping keepCoins (a bot on the
// main menu asks before opening the shop, a run's score screen before going back to the menus);
// false while the tutorial runs. Needs the service root.
bool ShopHasAffordable(int keepCoins = 0);

} // namespace Pellix::Scenes
