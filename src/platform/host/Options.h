// Engine host: the main loop (headless, or a window with the presentation layer), the
// command line, the input script player, the autoplay hook and the run statistics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {

struct HostOptions {
    bool headless = false;
    std::optional<double> seconds;      // stop after this many host seconds
    std::optional<uint64_t> frames;     // stop after this many frames
    int fps = 60;                       // host frames per second
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string profileDir;             // empty: $XDG_DATA_HOME/pellix or ~/.local/share/pellix
    std::string assetsDir;              // empty: next to the executable, else the source tree
    std::string scriptFile;
    std::string recordFile;             // everything the player did, written as an input script
    bool autoplay = false;
    std::string lang;                   // en | ru | uk; empty: from LANG
    bool offline = false;
    int width = 540;
    int height = 960;
    double pixelRatio = 2.0;            // browser: most drawable pixels per CSS pixel (the device's when lower)
    std::string screenshot;             // PNG written at exit (needs a renderer)
    bool stats = false;
    std::vector<std::pair<std::string, std::string>> extra; // options the game registered
    bool showVersion = false;
    bool showHelp = false;
};

// An option the game adds to the command line (e.g. --play endless:Forest).
struct ExtraOption {
    std::string name;   // without the dashes
    std::string value;  // placeholder shown in --help; empty for a flag
    std::string help;
};

// Parses argv. Throws std::invalid_argument("...") naming the bad option or value.
HostOptions ParseOptions(int argc, const char* const* argv, const std::vector<ExtraOption>& extra);
std::string HelpText(const std::vector<ExtraOption>& extra);

} // namespace Pellix::Engine
