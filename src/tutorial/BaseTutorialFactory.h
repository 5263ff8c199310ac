#pragma once

#include "tutorial/ITutorHandler.h"

#include <memory>
#include <string>

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Tutor {

class LevelTutorialManager;

// A tutorial step's configuration asset: makes a fresh handler for the platform it is attached to.
// A level wave names its factory (LevelWaveData::tutorFactory); the factories are registered by
// that name. Main thread only.
class BaseTutorialFactory {
public:
    virtual ~BaseTutorialFactory() = default;
    virtual std::unique_ptr<ITutorHandler> CreateTutorHandler(LevelTutorialManager& manager,
                                                              Platforms::Platform& platform) const = 0;

    // Registers (or replaces) the factory of that name.
    static void Register(const std::string& name, std::shared_ptr<const BaseTutorialFactory> factory);
    // The factory of that name, or nullptr (an empty name is "no step"; an unknown one is logged
    // once by the caller's choice, see LevelTutorialManager::AddTutorStep).
    static std::shared_ptr<const BaseTutorialFactory> Find(const std::string& name);
    static void Clear();
};

} // namespace Pellix::Tutor
