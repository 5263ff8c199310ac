#include "tutorial/LevelTutorialManager.h"

#include "platform/core/Log.h"
#include "tutorial/BaseTutorialFactory.h"
#include "platform/assets/Config.h"
#include "tutorial/TutorFactories.h"

#include <map>

namespace Pellix::Tutor {

namespace {
std::map<std::string, std::shared_ptr<const BaseTutorialFactory>>& Factories() {
    static std::map<std::string, std::shared_ptr<const BaseTutorialFactory>> factories;
    return factories;
}
} // namespace

void BaseTutorialFactory::Register(const std::string& name, std::shared_ptr<const BaseTutorialFactory> factory) {
    Factories()[name] = std::move(factory);
}

std::shared_ptr<const BaseTutorialFactory> BaseTutorialFactory::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = Factories().find(name);
    if (it != Factories().end()) return it->second;
    // Not registered in code: the step asset "Tutorials/<name>", loaded once. A missing or broken
    // asset is remembered as none, so its log line comes once.
    std::shared_ptr<const BaseTutorialFactory> factory;
    try {
        factory = FactoryFromConfig(Engine::Assets::LoadConfig("Tutorials/" + name));
    } catch (const Engine::ConfigError& e) {
        Engine::Log::Warning("Level Tutorial", e.what());
    }
    Factories()[name] = factory;
    return factory;
}

void BaseTutorialFactory::Clear() { Factories().clear(); }

LevelTutorialManager::LevelTutorialManager() = default;
LevelTutorialManager::~LevelTutorialManager() = default;

void LevelTutorialManager::AddTutorHandler(std::unique_ptr<ITutorHandler> handler) {
    if (!handler) return;
    if (CurrentTutor.Handler) {
        tutorHandlers.push_back(std::move(handler));
    } else {
        Execute(std::move(handler));
    }
}

void LevelTutorialManager::AddTutorStep(const std::string& factoryName, Platforms::Platform& platform) {
    if (factoryName.empty()) return;
    auto factory = BaseTutorialFactory::Find(factoryName);
    if (!factory) {
        Engine::Log::Warning("Level Tutorial", "no tutorial step named '" + factoryName + "'");
        return;
    }
    AddTutorHandler(factory->CreateTutorHandler(*this, platform));
}

void LevelTutorialManager::NextHandler() {
    StopCurrent();
    if (!tutorHandlers.empty()) {
        std::unique_ptr<ITutorHandler> next = std::move(tutorHandlers.front());
        tutorHandlers.pop_front();
        Execute(std::move(next));
    }
}

void LevelTutorialManager::ResetManager() {
    StopCurrent();
    tutorHandlers.clear();
    offered.clear();
}

bool LevelTutorialManager::Offer(const std::string& lesson) {
    for (const std::string& name : offered) {
        if (name == lesson) return false;
    }
    offered.push_back(lesson);
    return true;
}

void LevelTutorialManager::Execute(std::unique_ptr<ITutorHandler> handler) {
    // The handler becomes current before its routine runs: the routine may end the step at once.
    CurrentTutor.Handler = std::move(handler);
    ITutorHandler* running = CurrentTutor.Handler.get();
    const Engine::RoutineHandle routine = StartRoutine(running->Execute());
    if (CurrentTutor.Handler.get() == running) CurrentTutor.Routine = routine;
}

void LevelTutorialManager::StopCurrent() {
    if (!CurrentTutor.Handler) return;
    // Stopping destroys the routine with every routine nested in it.
    StopRoutine(CurrentTutor.Routine);
    std::unique_ptr<ITutorHandler> handler = std::move(CurrentTutor.Handler);
    CurrentTutor.Routine = {};
    handler->Dispose();
    // The routine that called NextHandler may still be on the stack: free its handler later.
    ended.push_back(std::move(handler));
}

void LevelTutorialManager::LateUpdate() { ended.clear(); }

void LevelTutorialManager::OnDestroy() {
    StopCurrent();
    tutorHandlers.clear();
}

} // namespace Pellix::Tutor
