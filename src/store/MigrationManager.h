#pragma once

#include <memory>
#include <vector>

namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Global::Migrations {

// One step of the profile layout; changes values in memory only.
class IVersionMigration {
public:
    virtual ~IVersionMigration() = default;
    virtual void Execute(GameStore& store) = 0;
};

// Version 0 -> 1 (every fresh install): starting currencies, tutorial, location, boosts, runes,
// levels and sound settings.
class Migration_0 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Version 1 -> 2: back to the first location, fresh level progress, no location highscores.
class Migration_1 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Version 2 -> 3: the daily bridge's records arrive, empty; every other value stays as it is.
class Migration_2 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Version 3 -> 4: the kept recordings of the best runs arrive, empty; every other value stays.
class Migration_3 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Version 4 -> 5: the comfort settings arrive, off; every other value stays.
class Migration_4 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Version 5 -> 6: clearer shapes and vibration arrive, off; every other value stays.
class Migration_5 final : public IVersionMigration {
public:
    void Execute(GameStore& store) override;
};

// Runs the migrations from currentVersion up to LAST_VERSION, then writes LAST_VERSION and saves
// the whole store (at every start, also when nothing ran). A version below 0 counts as 0; one
// above LAST_VERSION runs nothing and is written back as LAST_VERSION.
class MigrationManager {
public:
    static constexpr int LAST_VERSION = 6;

    MigrationManager(int currentVersion, GameStore& store);
    void Execute();

private:
    int currentVersion;
    GameStore& gameStore;
    std::vector<std::unique_ptr<IVersionMigration>> migrations;
};

} // namespace Pellix::Global::Migrations
