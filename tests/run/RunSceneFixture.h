#pragma once

#include "EngineFixture.h"

#include "levels/EndlessGenerator.h"
#include "levels/IPlatformGenerator.h"
#include "levels/LevelGenerator.h"
#include "platform/assets/Templates.h"
#include "platform/input/Input.h"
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
#include "ui/run/ActionButtonUI.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A headless game scene with the bridge only (no character, no interface): the pools, the
// constructor with its generators, the input controller and the run controller.
class RunSceneTest : public EngineTest {
protected:
    using Platform = Pellix::Platforms::Platform;
    using STACK_STATE = Pellix::Game::STACK_STATE;

    RunSceneTest() {
        Pellix::Platforms::RegisterPlatformTemplates();
        // Stand-ins for the special and boost kinds: plain bodies under their pool names.
        std::vector<std::string> names = {"BoostHealthPlatform", "BoostRepairPlatform", "BoostTimePlatform"};
        for (const char* loc : {"Forest", "Stones", "Castle", "Tutorial"}) {
            for (const char* kind : {"Bridge", "Jumper", "Gate", "Golem", "Skeleton", "Stone", "Fake"}) {
                names.push_back(std::string(loc) + kind + "Platform");
            }
        }
        for (const std::string& n : names) {
            if (!Pellix::Engine::Templates::Has(n)) {
                Pellix::Engine::Templates::Register(n, [n](Pellix::Engine::Transform* parent, const nlohmann::json&) {
                    auto* root = Pellix::Platforms::BuildPlatformBody(parent, nlohmann::json::object(), n);
                    Pellix::Platforms::AddPlatform<Platform>(*root);
                    return root;
                });
            }
        }
        store = std::make_unique<Pellix::Global::GameStore>(prefs, 0);
    }

    // Builds the scene; the first run starts in the first frame. `configure` may change the
    // editor values before that.
    void Build() {
        auto* pools = Make("Pools");
        poolManager = pools->AddComponent<Pellix::Pooling::PoolManager>();
        contentPool = pools->AddComponent<Pellix::Pooling::PlatformContentPool>();
        snagsPool = Make("Snags")->AddComponent<Pellix::Pooling::SnagsPool>();
        auto* c = Make("Constructor");
        constructor = c->AddComponent<Pellix::Game::Constructor>();
        endless = c->AddComponent<Pellix::Game::EndlessGenerator>();
        level = c->AddComponent<Pellix::Game::LevelGenerator>();
        // No specials or boosts unless a test asks for them.
        endless->specialInfo = {1000, 1000};
        endless->boostInfo = {1000, 1000};
        endless->platformInfo = {1000, 1000};
        endless->coinInfo = {1000, 1000}; // coins need the content templates
        constructor->endlessGenerator = endless;
        constructor->levelGenerator = level;
        constructor->pools = {poolManager, contentPool, snagsPool};
        input = Make("Input")->AddComponent<Pellix::Game::InputControl>();
        if (withActionButton) {
            actionButton = Make("ActionButton")->AddComponent<Pellix::UI::ActionButtonUI>();
            input->actionButton = actionButton;
        }
        handler = Make("GameHandler")->AddComponent<Pellix::Game::GameHandler>();
        Pellix::Game::GameHandler::SceneRefs refs;
        refs.store = store.get();
        refs.constructor = constructor;
        refs.input = input;
        refs.poolManager = poolManager;
        refs.snagsPool = snagsPool;
        handler->SetSceneRefs(std::move(refs));
        stackConnection = constructor->OnStackEvent.Subscribe(
            [this](STACK_STATE state, Platform* p) { events.emplace_back(state, p); });
        Step(); // Start: InitAll and the first run
    }

    Platform* Selected() const { return constructor->SelectedPlatform(); }
    static float X(const Platform* p) { return p->GetTransform().Position().x; }
    static void SetX(Platform* p, float x) {
        auto pos = p->GetTransform().Position();
        pos.x = x;
        p->GetTransform().SetPosition(pos);
    }
    // Steps until the landing queue is empty (at most `frames`).
    void Land(int frames = 120) {
        for (int i = 0; i < frames && (constructor->PendingStacks() > 0 || constructor->StackingPlatform()); ++i) Step();
    }
    // Frames of `seconds` of host time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Pellix::Engine::MemoryPrefStore prefs;
    std::unique_ptr<Pellix::Global::GameStore> store;
    Pellix::Pooling::PoolManager* poolManager = nullptr;
    Pellix::Pooling::PlatformContentPool* contentPool = nullptr;
    Pellix::Pooling::SnagsPool* snagsPool = nullptr;
    Pellix::Game::Constructor* constructor = nullptr;
    Pellix::Game::EndlessGenerator* endless = nullptr;
    Pellix::Game::LevelGenerator* level = nullptr;
    Pellix::Game::InputControl* input = nullptr;
    bool withActionButton = false; // set before Build: the input controller gets an action button
    Pellix::UI::ActionButtonUI* actionButton = nullptr;
    Pellix::Game::GameHandler* handler = nullptr;
    std::vector<std::pair<STACK_STATE, Platform*>> events;
    Pellix::Engine::Connection stackConnection;
};
