// Cost of saving the whole profile (every value encrypted, one SQLite commit) and of opening a
// fresh profile (load, migrations, first save).
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "store/Cipher.h"
#include "store/GameStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with its contents at the end of the case.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pellix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_GameStoreSave(benchmark::State& state) {
    Pellix::Engine::Log::SetQuiet(true);
    TempDir dir;
    auto prefs = Pellix::Engine::SqlitePrefStore::OpenProfileStore((dir.path / "prefs.sqlite3").string());
    Pellix::Global::GameStore store(*prefs, 0);
    int coins = 0;
    for (auto _ : state) {
        store.Coins().SetValue(++coins); // a real change, so every save writes new text
        if (!store.Save()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_GameStoreSave)->Unit(benchmark::kMillisecond);

// The same without the disk: what the values' encryption and the store's bookkeeping cost.
void BM_GameStoreSaveInMemory(benchmark::State& state) {
    Pellix::Engine::Log::SetQuiet(true);
    Pellix::Engine::MemoryPrefStore prefs;
    Pellix::Global::GameStore store(prefs, 0);
    int coins = 0;
    for (auto _ : state) {
        store.Coins().SetValue(++coins);
        store.Save();
    }
}
BENCHMARK(BM_GameStoreSaveInMemory)->Unit(benchmark::kMillisecond);

// One key derivation (PBKDF2-HMAC-SHA1, 1000 rounds): paid once per saved value and program run,
// so the first GameStore of a run costs about fifteen of these more than the figure below.
void BM_DeriveValueKey(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Pellix::Store::Cipher::DeriveKey(std::string_view("Coins")));
}
BENCHMARK(BM_DeriveValueKey)->Unit(benchmark::kMillisecond);

// Load, migrations and first save of a fresh profile (keys already derived in this run).
void BM_GameStoreFreshProfile(benchmark::State& state) {
    Pellix::Engine::Log::SetQuiet(true);
    TempDir dir;
    int n = 0;
    for (auto _ : state) {
        const std::string path = (dir.path / ("prefs" + std::to_string(n++) + ".sqlite3")).string();
        auto prefs = Pellix::Engine::SqlitePrefStore::OpenProfileStore(path);
        Pellix::Global::GameStore store(*prefs, 0);
        benchmark::DoNotOptimize(store.Version().Value());
    }
}
BENCHMARK(BM_GameStoreFreshProfile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
