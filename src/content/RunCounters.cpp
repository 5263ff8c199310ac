/*
 * Keeps the running totals of one run. Each change stores the new value before raising the event,
 * so a listener that calls the getter sees the same total it was handed.
 */
#include "content/RunCounters.h"

#include "store/LevelConfig.h"

namespace Pellix::Game {

void ScoreManager::Add(int delta) {
    const int value = static_cast<int>(score) + delta;
    score = value;
    OnChanged.Invoke(value, delta);
}

void ScoreManager::Restart() {
    score = 0;
    OnChanged.Invoke(0, 0);
}

void CoinManager::Add(int delta) {
    const int value = static_cast<int>(coin) + delta;
    coin = value;
    OnChanged.Invoke(value, delta);
}

void CoinManager::Restart() {
    coin = 0;
    OnChanged.Invoke(0, 0);
}

// Counted once here and left alone by Restart, so another level needs a new GemManager.
GemManager::GemManager(const Levels::LevelConfig& level) : maxGems(CalculateMaxGems(level)) {}

void GemManager::Add(int delta) {
    const int value = static_cast<int>(gems) + delta;
    gems = value;
    OnChanged.Invoke(value, delta, maxGems);
}

void GemManager::Restart() {
    gems = 0;
    OnChanged.Invoke(0, 0, maxGems);
}

int GemManager::CalculateMaxGems(const Levels::LevelConfig& level) {
    int count = 0;
    for (const Levels::LevelWaveData& wave : level.levelData.waves) {
        if (wave.platformContent == Levels::WavePlatformContent::Gem) ++count;
        // Not an else: a wave with gem content and a flying gem counts 2, so three waves with
        // both, one and neither give 3.
        if (wave.entity == Levels::WaveAddictiveEntity::Gem) ++count;
    }
    return count;
}

// A flag, not a count: a second Add leaves one life but raises the event again.
void LifeManager::Add() {
    hasLife = true;
    OnChanged.Invoke(true);
}

void LifeManager::Restart() {
    hasLife = false;
    OnChanged.Invoke(false);
}

} // namespace Pellix::Game
