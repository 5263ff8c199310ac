#pragma once

#include "platform/core/Event.h"
#include "bridge/StackState.h"

namespace Pellix::Global {
class GameStore;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class CoinManager;
class ScoreManager;

// Ideal stacks in a row and the score they bring: every holding stack adds to the score, an ideal
// one min(combo, maxCombo), a normal one 1; a failed one adds nothing. The combo gives no coins.
class ComboManager {
public:
    Engine::Event<int, int, int> OnChanged; // (comboValue, coinDelta (always 0), scoreDelta)

    // The constructor's OnStackEvent: one stack result per stacked platform.
    using StackEvent = Engine::Event<STACK_STATE, Platforms::Platform*>;

    // Subscribes to the stack results; the cap is the playing location's maxCombo (ReadMaxCombo).
    ComboManager(StackEvent& stacks, ScoreManager& scoreManager, CoinManager& coinManager, const Global::GameStore& store);
    // The same with a given cap.
    ComboManager(StackEvent& stacks, ScoreManager& scoreManager, CoinManager& coinManager, int maxCombo);

    // comboValue := 0; raises OnChanged(0, 0, 1).
    void Restart();
    // A stack result (raised for every stacked platform).
    void OnPlatformStack(STACK_STATE state, Platforms::Platform* platform);

    int ComboValue() const { return comboValue; }
    int MaxCombo() const { return maxCombo; }

    // The maxCombo of the store's PlayingLocation, else of its LastLocation, in "Configs/LocationConfig".
    // An unknown location is logged and gives 1.
    static int ReadMaxCombo(const Global::GameStore& store);

private:
    ScoreManager* score;
    CoinManager* coins;
    int comboValue = 0;
    int maxCombo = 1;
    Engine::Connection stackConnection;
};

} // namespace Pellix::Game
