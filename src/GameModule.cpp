#include "GameModule.h"

#include "platform/core/Runtime.h"

namespace Pellix {

Engine::GameModule MakeGameModule() {
    Engine::GameModule module;
    module.start = [](Engine::Runtime& runtime, const Engine::HostOptions&) {
        runtime.RegisterScene("Transfer", [](Engine::Scene&) {});
        runtime.LoadSceneNow("Transfer");
    };
    return module;
}

} // namespace Pellix
