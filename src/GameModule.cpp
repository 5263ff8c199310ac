#include "GameModule.h"

#include "app/Main.h"
#include "platform/core/Runtime.h"
#include "platform/host/Host.h"
#include "scenes/TransferScene.h"

namespace Pellix {

Engine::GameModule MakeGameModule() {
    Engine::GameModule module;
    module.start = [](Engine::Runtime& runtime, const Engine::HostOptions& options) {
        Global::MainSettings settings;
        settings.profileDir = Engine::Host::ProfileDir(); // prefs.sqlite3, analytics.jsonl
        settings.adSeed = static_cast<uint32_t>(options.seed);
        Global::Main::Configure(std::move(settings)); // before the first Main::Instance
        runtime.RegisterScene("Transfer", Scenes::BuildTransferScene);
        runtime.RegisterScene("Menu", [](Engine::Scene&) {});
        runtime.RegisterScene("Game", [](Engine::Scene&) {});
        runtime.LoadSceneNow("Transfer"); // the service root is made on the first frame
    };
    module.click = [](std::string_view path, std::string& error) { return Scenes::ClickTransferWidget(path, error); };
    return module;
}

} // namespace Pellix
