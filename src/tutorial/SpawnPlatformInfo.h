#pragma once

#include "app/LocaleString.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Tutor {

// Which platform a step of the tutorial script spawns.
enum class SpawnPlatformType : int32_t { Platform = 0, Coin = 1, Boost = 2, Special = 3 };

// One step of the tutorial script, and (once queued) the platform it spawned.
struct SpawnPlatformInfo {
    SpawnPlatformType type = SpawnPlatformType::Platform;
    Engine::Weak<Platforms::Platform> platform; // filled when queued
    bool showInfo = false;                      // pause with the info panel
    Localization::LocaleString infoText;        // the panel's text
    bool controllInput = false;                 // pause with the slide hint
    bool swipeUp = false;                       // ends with an up slide, after a down slide and reaching the platform
    bool ignore = false;                        // spawned but never queued
    bool showLines = false;                     // kept from the script; nothing reads it
    int number = 0;                             // position in the script from 1 (filled when queued)
};

// What the scripted run's controller waits for.
enum class GameTutorState : int32_t { Start = 0, Info = 1, Input = 2, Check = 3, Action = 4, End = 5 };

const char* GameTutorStateName(GameTutorState state);

// Loads the script asset of that name ("Tutorials/TutorialRun"): {"steps": [{"type": "Platform" |
// "Coin" | "Boost" | "Special", "showInfo", "infoText", "controllInput", "swipeUp", "ignore",
// "showLines"}, ...]}, every flag optional (false). Throws Engine::ConfigError naming the file and
// the JSON path of a bad member; a step with showInfo needs an infoText, and only the last step may
// end with an up slide (an up slide ends the script).
std::vector<SpawnPlatformInfo> LoadTutorialScript(const std::string& name);
// The same, from a script already read.
std::vector<SpawnPlatformInfo> ReadTutorialScript(const Engine::ConfigNode& root);

} // namespace Pellix::Tutor
