/*
 * Keeps the count of consecutive ideal stacks and turns each stack result into score. Results
 * arrive through the subscription made in the constructor, and OnChanged reports each one after
 * the score has been updated. The cap on the score per stack is read once, at construction.
 */
#include "content/ComboManager.h"

#include "content/RunCounters.h"
#include "store/LocationConfig.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"

#include <algorithm>
#include <stdexcept>

namespace Pellix::Game {

ComboManager::ComboManager(StackEvent& stacks, ScoreManager& scoreManager, CoinManager& coinManager, const Global::GameStore& store)
    : ComboManager(stacks, scoreManager, coinManager, ReadMaxCombo(store)) {}

ComboManager::ComboManager(StackEvent& stacks, ScoreManager& scoreManager, CoinManager& coinManager, int maxCombo)
    : score(&scoreManager), coins(&coinManager), maxCombo(maxCombo) {
    stackConnection = stacks.Subscribe(
        [this](STACK_STATE state, Platforms::Platform* platform) { OnPlatformStack(state, platform); });
}

void ComboManager::Restart() {
    comboValue = 0;
    OnChanged.Invoke(0, 0, 1);
}

void ComboManager::OnPlatformStack(STACK_STATE state, Platforms::Platform*) {
    int scoreDelta = 1;
    switch (state) {
    case STACK_STATE::IDEAL:
        ++comboValue;
        // Only the score is capped: with maxCombo 3, four ideal stacks in a row add 1, 2, 3 and 3,
        // while comboValue reaches 4.
        scoreDelta = std::min(comboValue, maxCombo);
        score->Add(scoreDelta);
        break;
    case STACK_STATE::NORMAL:
        comboValue = 0;
        score->Add(1);
        break;
    case STACK_STATE::NONE:
        comboValue = 0; // the platform falls: nothing is added, the report still says 1
        break;
    }
    OnChanged.Invoke(comboValue, 0, scoreDelta);
}

int ComboManager::ReadMaxCombo(const Global::GameStore& store) {
    // PlayingLocation may be empty, so it is tested before it is dereferenced.
    const std::string id = store.PlayingLocation() ? *store.PlayingLocation() : store.LastLocation().Value();
    try {
        return Locations::LocationConfig::LoadConfig().GetLocation(id).maxCombo;
    } catch (const std::invalid_argument&) {
        Engine::Log::Error("Combo", "location '" + id + "' is not in " + Locations::LocationConfig::FILE_NAME +
                                        "; the combo is capped at 1");
        // With a cap of 1 an ideal stack scores the same as a normal one, and the run can still be
        // played.
        return 1;
    }
}

} // namespace Pellix::Game
