#include "GameModule.h"

#include "app/Main.h"
#include "app/SoundBank.h"
#include "character/CharacterAction.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Runtime.h"
#include "platform/host/Host.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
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
    module.makeAutoplay = [](uint64_t seed) { return std::make_unique<Scenes::Autoplay>(seed); };
    module.addStats = [](nlohmann::ordered_json& stats) { Scenes::RunStats::Current().AddTo(stats); };
    // Interface widgets first; the boot scene's privacy window answers its own paths.
    module.click = [](std::string_view path, std::string& error) {
        if (Engine::UI::ClickWidgetAtPath(path, error)) return true;
        std::string bootError;
        if (Scenes::ClickTransferWidget(path, bootError)) return true;
        return false;
    };
    // What the action button does, for the action named (the bot picks among the queued ones).
    module.action = [](std::string_view name, std::string& error) {
        using CharacterSystem::CharacterAction;
        const CharacterAction action = name == "Jump"     ? CharacterAction::Jump
                                       : name == "Attack" ? CharacterAction::Attack
                                       : name == "Defend" ? CharacterAction::Defend
                                                          : CharacterAction::None;
        if (action == CharacterAction::None) {
            error = "expected Jump, Attack or Defend";
            return false;
        }
        Game::GameHandler* handler = Game::GameHandler::Instance();
        Game::InputControl* input = handler ? handler->InputController() : nullptr;
        if (!input) {
            error = "no run is on";
            return false;
        }
        input->MakeAction(action);
        return true;
    };
    return module;
}

} // namespace Pellix
