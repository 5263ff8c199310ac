// Configuration loading from JSON text: the parser, then one of the game's configuration readers
// (chosen by the first byte) over what it parsed. A bad file may only ever be a ConfigError, which
// names the file and the JSON path; any other exception escaping is a finding.
#include "analytics/ProgressAnalytic.h"
#include "app/AppConfig.h"
#include "app/Localizator.h"
#include "app/SoundLibrary.h"
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "economy/PurchaseConfig.h"
#include "store/LevelConfig.h"
#include "store/LevelsStoreConfig.h"
#include "store/LocationConfig.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Pellix;
using Engine::ConfigError;
using Engine::ConfigNode;

namespace {

const std::vector<std::function<void(const ConfigNode&)>>& Readers() {
    static const std::vector<std::function<void(const ConfigNode&)>> readers = {
        [](const ConfigNode& n) { Levels::LevelsStoreConfig::FromConfig(n); },
        [](const ConfigNode& n) { Locations::LocationConfig::FromConfig(n); },
        [](const ConfigNode& n) { Levels::LevelConfig::FromConfig(n); },
        [](const ConfigNode& n) { Engine::AdServiceSettings::FromConfig(n); },
        [](const ConfigNode& n) { Engine::AnimatorController::FromConfig("Fuzz", n); },
        [](const ConfigNode& n) { Engine::AnimationClip::FromConfig("Fuzz", n); },
        [](const ConfigNode& n) { Localization::LocaleConfig::FromConfig(n); },
        [](const ConfigNode& n) { Global::SoundLibrary::FromConfig(n); },
        [](const ConfigNode& n) { Global::AppConfig::FromConfig(n); },
        [](const ConfigNode& n) { Boosts::BoostConfig::FromConfig(n); },
        [](const ConfigNode& n) { Runes::RunesConfig::FromConfig(n); },
        [](const ConfigNode& n) { Purchase::PurchaseConfig::FromConfig(n); },
        [](const ConfigNode& n) { Global::ProgressAnalytic::Keys::FromConfig(n); },
    };
    return readers;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto& readers = Readers();
    const size_t which = data[0] % readers.size();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const nlohmann::json doc = Engine::ParseConfigJson(text, "Fuzz.json");
        readers[which](ConfigNode(doc, "Fuzz.json", "$"));
    } catch (const ConfigError& e) {
        // Every configuration error says where: the file, and a path from the root.
        if (e.File() != "Fuzz.json" || (!e.JsonPath().empty() && e.JsonPath()[0] != '$')) std::abort();
    }
    return 0;
}
