/*
 * Turns a tutorial script asset into the ordered list of steps for the scripted run. Loading by
 * name only fetches the config and hands it to the reader, so both entry points apply the same
 * checks. The first bad step aborts the whole read, so a caller gets a complete script or an
 * exception.
 */
#include "tutorial/SpawnPlatformInfo.h"

#include "platform/assets/Config.h"

namespace Pellix::Tutor {

const char* GameTutorStateName(GameTutorState state) {
    switch (state) {
    case GameTutorState::Start: return "Start";
    case GameTutorState::Info: return "Info";
    case GameTutorState::Input: return "Input";
    case GameTutorState::Check: return "Check";
    case GameTutorState::Action: return "Action";
    case GameTutorState::End: return "End";
    }
    // Reached only by a value cast from outside the enumerators; without a default label,
    // compilers can warn when a new state lacks its case.
    return "?";
}

std::vector<SpawnPlatformInfo> LoadTutorialScript(const std::string& name) {
    return ReadTutorialScript(Engine::Assets::LoadConfig(name));
}

std::vector<SpawnPlatformInfo> ReadTutorialScript(const Engine::ConfigNode& root) {
    const Engine::ConfigNode steps = root["steps"];
    std::vector<SpawnPlatformInfo> script;
    const std::vector<Engine::ConfigNode> elements = steps.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const Engine::ConfigNode& node = elements[i];
        SpawnPlatformInfo info;
        const std::string type = node.String("type");
        // The match is exact and case-sensitive: "coin" is rejected, not read as Coin.
        if (type == "Platform") info.type = SpawnPlatformType::Platform;
        else if (type == "Coin") info.type = SpawnPlatformType::Coin;
        else if (type == "Boost") info.type = SpawnPlatformType::Boost;
        else if (type == "Special") info.type = SpawnPlatformType::Special;
        else node["type"].Fail("expected \"Platform\", \"Coin\", \"Boost\" or \"Special\", found \"" + type + "\"");
        info.showInfo = node.Bool("showInfo", false);
        info.controllInput = node.Bool("controllInput", false);
        info.swipeUp = node.Bool("swipeUp", false);
        info.ignore = node.Bool("ignore", false);
        info.showLines = node.Bool("showLines", false);
        // Without showInfo, an infoText in the asset is neither checked nor kept.
        if (info.showInfo) {
            const std::string text = node.String("infoText");
            if (text.empty()) node["infoText"].Fail("a step that shows the info panel needs its text");
            info.infoText = Localization::LocaleString(text);
        }
        // With three steps, only i = 2 passes, since 2 + 1 equals the size.
        if (info.swipeUp && i + 1 != elements.size()) node["swipeUp"].Fail("only the last step may end with an up slide");
        script.push_back(std::move(info));
    }
    return script;
}

} // namespace Pellix::Tutor
