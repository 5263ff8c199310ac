#include "GameModule.h"

#include "app/Main.h"
#include "app/SoundBank.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Runtime.h"
#include "platform/host/Host.h"
#include "platform/store/LocalStoragePrefStore.h"
#include "platform/ui/UI.h"
#include "scenes/Autoplay.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"
#include "scenes/TransferScene.h"

namespace Pellix {

Engine::GameModule MakeGameModule() {
    Engine::GameModule module;
    module.options.push_back({"play", "MODE", "open the game scene directly: endless:Forest, level:Forest:3, tutorial"});
    module.start = [](Engine::Runtime& runtime, const Engine::HostOptions& options) {
        Global::MainSettings settings;
        settings.profileDir = Engine::Host::ProfileDir(); // prefs.sqlite3, analytics.jsonl
        settings.adSeed = static_cast<uint32_t>(options.seed);
        const bool headless = options.headless;
        settings.prepareSounds = [](Global::SoundLibrary& library) { Global::PrepareSounds(library); };
        settings.audioDevice = [headless] { return std::shared_ptr<Engine::IAudioDevice>(Engine::CreateAudioDevice(headless)); };
#ifdef __EMSCRIPTEN__
        settings.prefStore = [] { return Engine::LocalStoragePrefStore::OpenProfileStore(); }; // the page's localStorage
#endif
        Global::Main::Configure(std::move(settings)); // before the first Main::Instance
        runtime.RegisterScene("Transfer", Scenes::BuildTransferScene);
        runtime.RegisterScene("Menu", [](Engine::Scene&) {});
        Scenes::RegisterGameTemplates();
        runtime.RegisterScene("Game", Scenes::BuildGameScene);
        Scenes::RunStats::Current().Reset();
        runtime.LoadSceneNow("Transfer"); // the service root is made on the first frame
        for (const auto& [name, value] : options.extra) {
            if (name == "play") Scenes::StartDevPlay(value);
        }
    };
    module.makeAutoplay = [] { return std::make_unique<Scenes::Autoplay>(); };
    module.addStats = [](nlohmann::ordered_json& stats) { Scenes::RunStats::Current().AddTo(stats); };
    // Interface widgets first; the boot scene's privacy window answers its own paths.
    module.click = [](std::string_view path, std::string& error) {
        if (Engine::UI::ClickWidgetAtPath(path, error)) return true;
        std::string bootError;
        if (Scenes::ClickTransferWidget(path, bootError)) return true;
        return false;
    };
    return module;
}

} // namespace Pellix
