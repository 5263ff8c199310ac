// One frame of a steady endless run in "Forest", without rendering: the bridge with its pools and
// the endless generator (a coin on every third plain platform), the character following the line,
// a flying coin and a ghost every few platforms, and a golem, a skeleton and a jumper standing
// beside the bridge (their per-frame checks run, they are never reached). Every selected platform
// is stacked ideally once it is in view, so the run never ends. Reports time and heap allocations
// per frame.
//
// Instruction count per frame: StepMeasuredFrame below is the only function that steps the engine, so
//   valgrind --tool=callgrind --toggle-collect='*StepMeasuredFrame*' ./pellix_bench --benchmark_filter=BM_RunFrameFixed
// counts exactly the measured frames (BM_RunFrameFixed runs a fixed FIXED_FRAMES of them);
// divide the "Collected" Ir by FIXED_FRAMES.
#include "AllocCounter.h"

#include "character/Character.h"
#include "character/CharacterTemplates.h"
#include "content/ContentTemplates.h"
#include "content/RunCounters.h"
#include "levels/EndlessGenerator.h"
#include "levels/LevelGenerator.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryPrefStore.h"
#include "bridge/Platform.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformTemplates.h"
#include "platforms/PoolManager.h"
#include "platforms/SnagsPool.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"
#include "store/GameStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Pellix;

namespace {

constexpr int FIXED_FRAMES = 2000;

void RegisterTemplates() {
    Platforms::RegisterPlatformTemplates();
    CharacterSystem::RegisterCharacterTemplates();
    PlatformContent::RegisterContentTemplates();
    // The special and boost kinds are never drawn here (their counters never finish), but the pool
    // lists name them: plain bodies stand in where the real kinds are not registered.
    std::vector<std::string> names = {"BoostHealthPlatform", "BoostRepairPlatform", "BoostTimePlatform"};
    for (const char* kind : {"Bridge", "Jumper", "Gate", "Golem", "Skeleton", "Stone", "Fake"})
        names.push_back(std::string("Forest") + kind + "Platform");
    for (const std::string& n : names) {
        if (Engine::Templates::Has(n)) continue;
        Engine::Templates::Register(n, [n](Engine::Transform* parent, const nlohmann::json&) {
            auto* root = Platforms::BuildPlatformBody(parent, nlohmann::json::object(), n);
            Platforms::AddPlatform<Platforms::Platform>(*root);
            return root;
        });
    }
}

// The scene of a run, built the way the game scene builds it, minus interface, sound and scenery.
struct RunScene {
    Engine::MemoryPrefStore prefs;
    std::unique_ptr<Global::GameStore> store;
    std::unique_ptr<Engine::Runtime> rt;
    Game::Constructor* constructor = nullptr;
    Pooling::SnagsPool* snags = nullptr;
    Pooling::PlatformContentPool* content = nullptr;
    Game::GameHandler* handler = nullptr;
    Platforms::Platform* lastSnagPlatform = nullptr;
    int platformsSeen = 0;

    explicit RunScene(bool coins) {
        Engine::Log::SetQuiet(true);
        rt = std::make_unique<Engine::Runtime>();
        RegisterTemplates();
        store = std::make_unique<Global::GameStore>(prefs, 0);
        store->SetPlayingLocation(std::string("Forest"));
        store->SetIsPlayLevel(false);

        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 7.0f, -7.0f});
        camera->GetTransform().SetEulerAngles({35.0f, 0, 0});
        camera->AddComponent<Engine::Camera>()->fieldOfView = 60.0f;

        Engine::GameObject* pools = Engine::GameObject::Create("Pools");
        auto* poolManager = pools->AddComponent<Pooling::PoolManager>();
        auto* contentPool = content = pools->AddComponent<Pooling::PlatformContentPool>();
        snags = Engine::GameObject::Create("Snags")->AddComponent<Pooling::SnagsPool>();
        Engine::GameObject* c = Engine::GameObject::Create("Constructor");
        constructor = c->AddComponent<Game::Constructor>();
        auto* endless = c->AddComponent<Game::EndlessGenerator>();
        endless->platformInfo = {1000000, 1000000}; // one location throughout
        endless->boostInfo = {1000000, 1000000};
        endless->specialInfo = {1000000, 1000000};
        endless->coinInfo = coins ? Game::CounterInfo{3, 3} : Game::CounterInfo{1000000, 1000000};
        constructor->endlessGenerator = endless;
        constructor->levelGenerator = c->AddComponent<Game::LevelGenerator>();
        constructor->pools = {poolManager, contentPool, snags};
        auto* input = Engine::GameObject::Create("Input")->AddComponent<Game::InputControl>();
        handler = Engine::GameObject::Create("Game")->AddComponent<Game::GameHandler>();
        Game::GameHandler::SceneRefs refs;
        refs.store = store.get();
        refs.constructor = constructor;
        refs.input = input;
        refs.poolManager = poolManager;
        refs.snagsPool = snags;
        refs.characterTemplate = "Character";
        refs.currentLevel.generalData.startPlatformSpeed = 2.5f;
        handler->SetSceneRefs(std::move(refs));

        // Obstacles beside the bridge, far from the character's line.
        const char* obstacles[] = {"Golem", "Skeleton", "Jumper"};
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* o = Engine::Templates::Instantiate(obstacles[i]);
            o->GetTransform().SetPosition({8.0f + 2.0f * static_cast<float>(i), 0, 6.0f});
        }
        // Stand up, ramp up, and fill the pools: past every first-time allocation.
        for (int i = 0; i < 60 * 60; ++i) {
            Frame();
            if (handler->GameEnd()) break;
        }
        if (handler->GameEnd() || handler->RunNumber() != 1) {
            std::fprintf(stderr, "RunFrameBench: the run did not stay alive during the warm-up (%s, run %d)\n",
                         std::string(Game::ToString(handler->DeathType())).c_str(), handler->RunNumber());
            std::abort();
        }
    }

    // The player: the selected platform is stacked ideally once it has come into view.
    void Tap() {
        Platforms::Platform* s = constructor->SelectedPlatform();
        if (!s || !s->Prev() || constructor->PendingStacks() > 1) return;
        Engine::Vec3 p = s->GetTransform().Position();
        if (p.z > 9.0f) return;
        p.x = s->Prev()->GetTransform().Position().x;
        s->GetTransform().SetPosition(p);
        constructor->Stack();
        // A flying coin and a ghost now and then, beside the newest platform.
        if (++platformsSeen % 4 == 0 && constructor->LastPlatform() != lastSnagPlatform) {
            lastSnagPlatform = constructor->LastPlatform();
            snags->CreateSnage(Levels::WaveAddictiveEntity::Coin, lastSnagPlatform, 0.0f);
            snags->CreateSnage(Levels::WaveAddictiveEntity::Ghost, lastSnagPlatform, 1.6f);
        }
    }

    void Frame() {
        Tap();
        rt->Step(1);
        ++frames;
        if (endFrame < 0 && handler->GameEnd()) {
            endFrame = frames;
            endType = handler->DeathType();
        }
    }
    int frames = 0;
    int endFrame = -1;
    Game::DeathType endType = Game::DeathType::None;
};

// Kept out of line so that callgrind's --toggle-collect can count exactly these frames.
[[gnu::noinline]] void StepMeasuredFrame(RunScene& scene) { scene.Frame(); }

void Report(benchmark::State& state, RunScene& scene, uint64_t allocations) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["runs"] = scene.handler->RunNumber();
    state.counters["speed"] = scene.handler->PlatformSpeed()->Speed();
    state.counters["coins_made"] = static_cast<double>(scene.content->CoinPool().CreatedCount());
    state.counters["coins"] = scene.handler->Coins()->Coin();
    if (scene.handler->GameEnd() || scene.handler->RunNumber() != 1) {
        std::fprintf(stderr, "RunFrameBench: the run ended (%s) after %d frames\n",
                     std::string(Game::ToString(scene.endType)).c_str(), scene.endFrame);
        state.SkipWithError("the run ended during the measurement");
    }
}

// Argument: 1 with a coin on every third plain platform, 0 without platform content.
void BM_RunFrame(benchmark::State& state) {
    RunScene scene(state.range(0) != 0);
    const uint64_t before = Bench::Allocations();
    for (auto _ : state) StepMeasuredFrame(scene);
    Report(state, scene, Bench::Allocations() - before);
}
// Some 5.5 minutes of game time after the minute of warm-up: a long run, not an endless one (the
// climbing speed would outrun any player after half an hour).
BENCHMARK(BM_RunFrame)->Arg(1)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RunFrameFixed(benchmark::State& state) {
    RunScene scene(true);
    const uint64_t before = Bench::Allocations();
    for (auto _ : state) StepMeasuredFrame(scene);
    Report(state, scene, Bench::Allocations() - before);
}
BENCHMARK(BM_RunFrameFixed)->Iterations(FIXED_FRAMES)->Unit(benchmark::kMicrosecond);

} // namespace
