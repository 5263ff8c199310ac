#pragma once

#include "platform/host/Options.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

class Runtime;

// A built-in player. The host calls BeforeFrame once per frame, before the frame runs, so the
// bot's input is seen by that frame like a person's.
class IAutoplay {
public:
    virtual ~IAutoplay() = default;
    virtual void BeforeFrame() = 0;
};

// What the game plugs into the host.
struct GameModule {
    std::vector<ExtraOption> options;
    // Called once after the runtime and the profile folder exist: register scenes, start services,
    // load the first scene.
    std::function<void(Runtime&, const HostOptions&)> start;
    // Called once before the runtime goes (save, flush, stop threads).
    std::function<void()> stop;
    // Makes the bot for --autoplay; empty when the game has none. The bot draws its choices from
    // its own random source seeded with `seed`, never from the game's: a replay of its inputs
    // without the bot must see the same game.
    std::function<std::unique_ptr<IAutoplay>(uint64_t seed)> makeAutoplay;
    // Adds the game's figures to the --stats object.
    std::function<void(nlohmann::ordered_json&)> addStats;
    // Presses the widget at a path of names for the script's "click"; returns false with a
    // reason when no such widget is shown and enabled.
    std::function<bool(std::string_view path, std::string& error)> click;
    // Has the character perform the named action for the script's "action" (what the action
    // button does); returns false with a reason when there is no such action or nobody to act.
    std::function<bool(std::string_view name, std::string& error)> action;
};

class Host {
public:
    // Parses the command line and runs until a stop condition; returns the exit status.
    static int Run(int argc, const char* const* argv, GameModule module);
    // Ends the main loop after the current frame (a quit from the game or the script).
    static void RequestQuit();
    static bool QuitRequested();
    // The profile folder in use (created at start-up).
    static const std::string& ProfileDir();
    // Host seconds since start (unscaled, as the script and --seconds count).
    static double HostSeconds();
};

// Formats a JSON object on one line with ": " and ", " separators.
std::string OneLineJson(const nlohmann::ordered_json& value);

} // namespace Pellix::Engine
