/*
 * Turns the command line into a HostOptions and builds the text for --help. ParseOptions walks the
 * arguments once from left to right, splits each into a name and an optional inline value, and
 * matches built-in names before those the game registered. Number and Seconds convert numeric
 * text, and bad input leaves by std::invalid_argument, so a caller gets either a complete
 * HostOptions or none. HelpText lists the same options from fixed text plus the game's entries, so
 * a new built-in option has to be added in both places.
 */
#include "platform/host/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Pellix::Engine {
namespace {

// Accepts the text only if from_chars consumes all of it: "60x" stops at the x and is refused, as
// are empty text, a leading "+" or space, a minus sign for an unsigned T, and a value too large
// for T. It works on the view's bounds and needs no terminator, so --size can pass it parts of one
// string.
template <typename T>
T Number(std::string_view option, std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw std::invalid_argument("--" + std::string(option) + " expects a number, got '" + std::string(text) + "'");
    }
    return value;
}

double Seconds(std::string_view option, std::string_view text) {
    // from_chars for double is missing in some standard libraries: parse with strtod. It also
    // takes "nan", "inf" and overflows to infinity: a run that never stops, so those are refused.
    std::string s(text);
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so a stale ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || v < 0) {
        throw std::invalid_argument("--" + std::string(option) + " expects a finite number of seconds, 0 or more, got '" + s + "'");
    }
    return v;
}

} // namespace

// A built-in option given twice keeps its last value, while game options add up in `extra` in
// command-line order. --help and --version only set flags, so a bad argument after them still
// throws.
HostOptions ParseOptions(int argc, const char* const* argv, const std::vector<ExtraOption>& extra) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, 2) != "--") throw std::invalid_argument("unexpected argument '" + std::string(arg) + "'");
        std::string name(arg.substr(2));
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first "=" only, so "--play=a=b" gives the name "play" and the value "a=b".
        // hasInline is kept apart from the text so that "--name=" counts as an explicit empty
        // value and doesn't take the next argument.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInline = true;
        }
        // Without an inline value this advances the loop's `i` past the argument it returns, so a
        // branch must call it once and keep the result. The next argument is taken as it stands,
        // even when it begins with "--".
        auto value = [&]() -> std::string {
            if (hasInline) return inlineValue;
            if (i + 1 >= argc) throw std::invalid_argument("--" + name + " needs a value");
            return argv[++i];
        };
        if (name == "headless") o.headless = true;
        else if (name == "seconds") o.seconds = Seconds(name, value());
        else if (name == "frames") o.frames = Number<uint64_t>(name, value());
        else if (name == "fps") {
            o.fps = Number<int>(name, value());
            // The lower bound matters beyond this check: frame times are computed as frame / fps,
            // so zero must not get through.
            if (o.fps < 1 || o.fps > 1000) throw std::invalid_argument("--fps must be between 1 and 1000");
        } else if (name == "seed") {
            o.seed = Number<uint64_t>(name, value());
            // Lets the host tell an explicit "--seed 0" from the default seed, which is also 0.
            o.seedGiven = true;
        } else if (name == "profile") o.profileDir = value();
        else if (name == "assets") o.assetsDir = value();
        else if (name == "script") o.scriptFile = value();
        else if (name == "record") o.recordFile = value();
        else if (name == "autoplay") o.autoplay = true;
        else if (name == "lang") {
            o.lang = value();
            if (o.lang != "en" && o.lang != "ru" && o.lang != "uk") {
                throw std::invalid_argument("--lang expects en, ru or uk, got '" + o.lang + "'");
            }
        } else if (name == "offline") o.offline = true;
        else if (name == "size") {
            const std::string v = value();
            const size_t x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size expects WxH, got '" + v + "'");
            // For "540x960" the x is at index 3, giving "540" and "960". A missing side ("x960")
            // or a second x ("540x960x2", whose height text is "960x2") fails in Number.
            o.width = Number<int>(name, std::string_view(v).substr(0, x));
            o.height = Number<int>(name, std::string_view(v).substr(x + 1));
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
                throw std::invalid_argument("--size out of range: '" + v + "'");
            }
        } else if (name == "pixel-ratio") {
            const std::string v = value();
            char* end = nullptr;
            errno = 0;
            const double ratio = std::strtod(v.c_str(), &end);
            // Written as a negated range so that "nan" is refused: each comparison with it is
            // false, and `ratio < 1.0 || ratio > 4.0` would let it pass.
            if (v.empty() || end != v.c_str() + v.size() || errno == ERANGE || !(ratio >= 1.0 && ratio <= 4.0)) {
                throw std::invalid_argument("--pixel-ratio expects a number from 1 to 4, got '" + v + "'");
            }
            o.pixelRatio = ratio;
        } else if (name == "screenshot") o.screenshot = value();
        else if (name == "stats") o.stats = true;
        else if (name == "version") o.showVersion = true;
        else if (name == "help") o.showHelp = true;
        else {
            bool known = false;
            // Reached only when no built-in name matched, so a game option can't override a
            // built-in one. The placeholder decides the form: an option with one consumes a value
            // ("--play endless:Forest" stores "play" and "endless:Forest"), while a flag stores an
            // empty string.
            for (const ExtraOption& e : extra) {
                if (e.name != name) continue;
                known = true;
                o.extra.emplace_back(name, e.value.empty() ? std::string() : value());
            }
            if (!known) throw std::invalid_argument("unknown option --" + name + " (see --help)");
        }
    }
    return o;
}

std::string HelpText(const std::vector<ExtraOption>& extra) {
    // The defaults and ranges quoted here are plain text, not read from HostOptions or the checks
    // above; change them together.
    std::string text =
        "Usage: pellix [options]\n"
        "  --headless            no window, no audio device, fixed step\n"
        "  --seconds S           stop after S host seconds\n"
        "  --frames N            stop after N frames\n"
        "  --fps N               frames per host second (default 60)\n"
        "  --seed N              seed of the random source\n"
        "  --profile DIR         profile folder (preferences, analytics, log)\n"
        "  --assets DIR          folder holding the game's assets\n"
        "  --script FILE         input script (one command a line), see below\n"
        "  --record FILE         write everything the player (or the bot) did as an input script;\n"
        "                        --script FILE replays it to the same --stats, given the --seed,\n"
        "                        --fps, --size and game options named on its first lines\n"
        "  --autoplay            a built-in bot plays\n"
        "  --lang en|ru|uk       the device language the game sees\n"
        "  --offline             the device reports no internet connection\n"
        "  --size WxH            window size in pixels (default 540x960)\n"
        "  --pixel-ratio R       browser: at most R canvas pixels per CSS pixel, 1 to 4 (default 2;\n"
        "                        a phone at 3x then shades half the pixels for no visible loss)\n"
        "  --screenshot FILE     write a PNG of the last frame at exit (needs a renderer)\n"
        "  --stats               print a JSON summary on the last line at exit\n"
        "  --version, --help\n";
    for (const ExtraOption& e : extra) {
        std::string left = "  --" + e.name + (e.value.empty() ? "" : " " + e.value);
        // The built-in descriptions start after 24 characters, so shorter game entries are padded
        // to that width. One of 24 or more gets a single space instead, which keeps the name and
        // its help apart.
        if (left.size() < 24) left.resize(24, ' ');
        else left += ' ';
        text += left + e.help + "\n";
    }
    text +=
        "\n"
        "Input script: one command a line, # starts a comment, times in host seconds from start;\n"
        "points in canvas pixels (1080x1920, origin top-left):\n"
        "  at 1.5 tap 540 1500        finger down and up\n"
        "  at 2 down 540 1500         finger down; up X Y and move X Y likewise\n"
        "  at 2.1 key Escape          a key press (Escape, W, S, L, ...)\n"
        "  at 3 click Game/UI/PauseButton   press the widget at that path, if shown and enabled\n"
        "  at 3.5 action Jump         the character performs Jump, Attack or Defend\n"
        "  at 4 slide up              a vertical slide (up or down)\n"
        "  at 5 screenshot shot.png   needs a renderer\n"
        "  at 9 quit\n"
        "A recording (--record) holds taps, down/up/move, keys, clicks, slides, actions and the final\n"
        "quit, the bot's too under --autoplay, each at the frame it was given; replay it without\n"
        "--autoplay. Not replayed (noted as comments): second fingers and touches cancelled when\n"
        "the window loses focus.\n";
    return text;
}

} // namespace Pellix::Engine
