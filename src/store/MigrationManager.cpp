/*
 * Brings a profile from its saved version up to LAST_VERSION. The constructor lines up the steps
 * so that a step's index is the version it starts from; Execute runs those from the current
 * version on, then records the new version and saves once.
 */
#include "store/MigrationManager.h"

#include "store/GameStore.h"

#include <algorithm>

namespace Pellix::Global::Migrations {

void Migration_0::Execute(GameStore& store) {
    store.Coins().SetValue(0);
    store.Score().SetValue(0);
    store.Crystals().SetValue(0);
    store.TutorPhase().SetValue(Tutor::TutorialPhase::Greeting);
    store.LastLocation().SetValue(GameStore::FirstLocationId());
    store.Boosts().SetValue(GameStore::NewBoosts());
    store.Runes().SetValue(GameStore::NewRunes());
    store.Levels().ResetToDefault();
    store.Sound().SetValue(true);
    store.Music().SetValue(true);
}

// On a fresh install this runs straight after Migration_0 and repeats its location and level
// resets.
void Migration_1::Execute(GameStore& store) {
    store.LastLocation().SetValue(GameStore::FirstLocationId());
    store.Levels().ResetToDefault();
    store.LocationHighscores().SetValue({});
}

void Migration_2::Execute(GameStore& store) { store.DailyBests().SetValue({}); }

void Migration_3::Execute(GameStore& store) { store.Replays().SetValue({}); }

void Migration_4::Execute(GameStore& store) {
    store.LeftHanded().SetValue(false);
    store.ReducedMotion().SetValue(false);
}

void Migration_5::Execute(GameStore& store) {
    store.ClearShapes().SetValue(false);
    store.Vibration().SetValue(false);
}

MigrationManager::MigrationManager(int currentVersion_, GameStore& store)
    : currentVersion(std::max(currentVersion_, 0)), gameStore(store) {
    // Entry i leads from version i to i + 1, so a new step goes at the end and LAST_VERSION must
    // equal the number of entries. From version 4, entries 4 and 5 run. An up-to-date profile
    // needs no list, since the loop in Execute then never indexes it.
    if (currentVersion < LAST_VERSION) {
        migrations.push_back(std::make_unique<Migration_0>());
        migrations.push_back(std::make_unique<Migration_1>());
        migrations.push_back(std::make_unique<Migration_2>());
        migrations.push_back(std::make_unique<Migration_3>());
        migrations.push_back(std::make_unique<Migration_4>());
        migrations.push_back(std::make_unique<Migration_5>());
    }
}

void MigrationManager::Execute() {
    for (int i = currentVersion; i < LAST_VERSION; ++i) migrations[static_cast<size_t>(i)]->Execute(gameStore);
    gameStore.Version().SetValue(LAST_VERSION);
    gameStore.Save();
}

} // namespace Pellix::Global::Migrations
