/*
 * Runs the game as a process, from the command line to the exit status. Host::Run wraps RunHost,
 * which parses the options, opens a frontend or falls back to headless, and sets up the profile,
 * log, assets, seed, script and recording. It then steps a Runtime by a fixed amount per frame,
 * feeding it script lines, window events and the bot's input in that order. The quit flag, profile
 * folder and game clock sit in one HostState, which the rest of the engine reaches through Host's
 * static functions. Shutdown runs in a fixed order: recording, bot, module, runtime, statistics,
 * frontend, log.
 */
#include "platform/host/Host.h"

#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/FrameCostHistogram.h"
#include "platform/host/Frontend.h"
#include "platform/host/HostInput.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <random>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace Pellix::Engine {
namespace {

// Replaced whole when RunHost sets up and again when Host::Run returns, so nothing here carries
// over between two runs in one process.
struct HostState {
    bool quit = false;
    std::string profileDir;
    // Game time, worked out from the number of frames stepped; it does not follow the wall clock.
    double hostSeconds = 0;
};

// A function-local static is built on first use, so the state is ready whichever source file's
// static initialisers run first.
HostState& State() {
    static HostState s;
    return s;
}

// Start-up is timed from static initialisation, the first code of ours that runs (the dynamic
// loader's few milliseconds before it are not counted).
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// The most resident memory the process has held, in KiB.
long PeakResidentKb() {
    // Linux reports ru_maxrss in KiB, so the value needs no conversion; a failed call gives 0.
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is /home/u/.local/share/pellix; with neither, the folder is relative to the working
// directory.
std::string DefaultProfileDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pellix";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pellix";
    return "pellix-profile";
}

// A folder given by the user is returned unchecked. Otherwise a candidate counts only if it holds
// a Configs folder: for /opt/pellix/bin/pellix, /opt/pellix/bin/assets is tried first, then
// /opt/pellix/assets. If the executable's path can't be read or neither fits, the path fixed at
// build time is used.
std::string FindAssets(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (fs::is_directory(candidate / "Configs", ec)) return candidate.string();
        }
    }
    return PELLIX_SOURCE_ASSETS;
}

// Turns one script line into input for the frame about to be stepped. A click or action that fails
// throws ScriptError with its line number, which ends RunHost's loop and makes the exit status 1.
void PlayCommand(const ScriptPlayer::Command& c, std::vector<std::string>& screenshots) {
    const Vec2 p = ScriptPlayer::CanvasToScreen(c.point, Screen::Width(), Screen::Height());
    // The pointer commands share one finger, so Down, Move and Up on separate script lines form a
    // single gesture.
    constexpr int kScriptFinger = 0;
    std::string error;
    switch (c.kind) {
    case ScriptPlayer::Kind::Tap:
        HostInput::PointerDown(kScriptFinger, p);
        HostInput::PointerUp(kScriptFinger, p);
        break;
    case ScriptPlayer::Kind::Down: HostInput::PointerDown(kScriptFinger, p); break;
    case ScriptPlayer::Kind::Up: HostInput::PointerUp(kScriptFinger, p); break;
    case ScriptPlayer::Kind::Move: HostInput::PointerMove(kScriptFinger, p); break;
    case ScriptPlayer::Kind::Key: HostInput::KeyPress(Input::ParseKey(c.text)); break;
    case ScriptPlayer::Kind::Slide: HostInput::SlideGesture(c.text == "up" ? SlideDirection::Up : SlideDirection::Down); break;
    case ScriptPlayer::Kind::Click:
        if (!HostInput::Click(c.text, error)) throw ScriptError(c.line, "can't click '" + c.text + "': " + error);
        break;
    case ScriptPlayer::Kind::Action:
        if (!HostInput::Action(c.text, error)) throw ScriptError(c.line, "can't perform '" + c.text + "': " + error);
        break;
    // Queued, not taken here: the frame that answers this input has not been stepped or drawn yet.
    // RunHost empties the list after the frame.
    case ScriptPlayer::Kind::Screenshot: screenshots.push_back(c.text); break;
    case ScriptPlayer::Kind::Quit: Host::RequestQuit(); break;
    }
}

// How to replay a recording of this session: the options that shape what the game does.
std::string ReplayHeader(const HostOptions& o, const std::string& file) {
    // The seed must already be the one in use, which is why RunHost stores a drawn seed in the
    // options before it calls this.
    std::string args = "--script " + file + " --seed " + std::to_string(o.seed);
    for (const auto& [name, value] : o.extra) args += " --" + name + (value.empty() ? "" : " " + value);
    // Left out at 60 fps and 540x960, so these numbers must match the defaults of the option
    // parser, or a replay would run at another rate or size. A run at 30 fps and 720x1280 adds
    // "--fps 30 --size 720x1280".
    if (o.fps != 60) args += " --fps " + std::to_string(o.fps);
    if (o.width != 540 || o.height != 960) args += " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
    if (!o.lang.empty()) args += " --lang " + o.lang;
    if (o.offline) args += " --offline";
    if (o.headless) args += " --headless";
    return std::string("Input recorded by pellix ") + PELLIX_VERSION + (o.autoplay ? " (the bot's inputs included)" : "") +
           ".\nReplay, on a profile as it was when the recording began (a fresh --profile DIR for a fresh one):\n"
           "pellix " + args + " [--stats]\n";
}

// The message of an exception on one line.
std::string OneLine(std::string text) {
    // Replaces character by character, so the length stays the same and a CR LF pair becomes two
    // spaces.
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

} // namespace

// Sets a flag that the loop tests before a frame and again after the script's commands; a frame
// already being stepped is finished first.
void Host::RequestQuit() { State().quit = true; }
bool Host::QuitRequested() { return State().quit; }
// The reference points into the shared state, so its text changes when a run starts or ends; copy
// it to keep it longer.
const std::string& Host::ProfileDir() { return State().profileDir; }
double Host::HostSeconds() { return State().hostSeconds; }

// Folds the indented dump into one line with a space after commas and colons: {"a":1,"b":[2,3]}
// comes out as {"a": 1, "b": [2, 3]}. Invalid UTF-8 is replaced instead of throwing.
std::string OneLineJson(const nlohmann::ordered_json& value) {
    const std::string pretty = value.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string out;
    out.reserve(pretty.size());
    for (size_t i = 0; i < pretty.size(); ++i) {
        // A raw line break here is layout, since JSON strings carry theirs escaped. The
        // indentation after it is skipped too, so the next character begins a token.
        if (pretty[i] == '\n') {
            while (i + 1 < pretty.size() && pretty[i + 1] == ' ') ++i;
            const char next = i + 1 < pretty.size() ? pretty[i + 1] : '\0';
            const char prev = out.empty() ? '\0' : out.back();
            // No space just inside brackets. A bracket within a string can't be mistaken for one
            // of these, because the string's quote stands between it and the line break.
            if (prev != '{' && prev != '[' && next != '}' && next != ']') out += ' ';
            continue;
        }
        out += pretty[i];
    }
    return out;
}

namespace {

// Returns 0 for a normal end, help or version, and 1 for a failure. Exceptions thrown outside the
// try blocks here go up to Host::Run.
int RunHost(int argc, const char* const* argv, GameModule& module) {
    HostOptions options;
    try {
        options = ParseOptions(argc, argv, module.options);
    } catch (const std::exception& e) {
        std::cerr << "[Host] " << OneLine(e.what()) << "\n";
        return 1;
    }
    if (options.showHelp) {
        std::cout << HelpText(module.options);
        return 0;
    }
    if (options.showVersion) {
        std::cout << "pellix " << PELLIX_VERSION << "\n";
        return 0;
    }
    // A window where one can open; headless runs draw only when a screenshot is asked for,
    // through the offscreen driver.
    std::unique_ptr<IFrontend> frontend;
    Haptics::Instance().Reset(); // a shown window's frontend finds a rumble device, if any
    // A headless run with --screenshot also opens a frontend, so below this point the test for
    // drawing is whether frontend is set, not options.headless.
    if (!options.headless || !options.screenshot.empty()) {
        frontend = MakeWindowFrontend();
        if (frontend && !frontend->Open(options)) frontend.reset();
        if (!frontend) {
            // Fails before the game starts, as the requested picture could not be made at the end.
            if (!options.screenshot.empty()) {
                std::cerr << "[Host] --screenshot needs a renderer, and no GL ES 3.0 context could be made\n";
                return 1;
            }
            Log::Info("Host", "No window available: running headless");
            // Written back into the options so that the haptics recorder, the replay header and
            // the module see how the game really runs.
            options.headless = true;
        }
    }

    // Nobody holds a headless run: its pulses are recorded (--stats counts them).
    if (options.headless) Haptics::Instance().UseRecorder();

    HostState& state = State();
    // A quit flag left from an earlier run would end the loop before its first frame.
    state = HostState{};
    state.profileDir = options.profileDir.empty() ? DefaultProfileDir() : options.profileDir;
    std::error_code ec;
    std::filesystem::create_directories(state.profileDir, ec);
    if (ec) Log::Warning("Host", "Can't create profile folder " + state.profileDir + ": " + ec.message());
    Log::OpenFile(state.profileDir + "/pellix.log");
    Assets::SetRoot(FindAssets(options.assetsDir));
    Device::Instance().Configure(state.profileDir, options.lang, options.offline);
    // The loop also tests the device's quit request, so an old one has to be cleared for the same
    // reason.
    Device::Instance().ClearQuitRequest();
    if (!frontend) Screen::SetSize(options.width, options.height); // a frontend sets its viewport
    // The generator is seeded before module.start, so random numbers drawn during the game's start
    // also follow from the seed.
    const uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();
    Random::Seed(seed);
    if (!options.recordFile.empty()) {
        // The replay names the seed: the game must see the one it will be given.
        options.seed = seed;
        options.seedGiven = true;
    }

    ScriptPlayer script;
    if (!options.scriptFile.empty()) {
        // Loaded before recording starts: a script that can't be read ends the run before the
        // recording file is opened.
        try {
            script = ScriptPlayer::Load(options.scriptFile);
        } catch (const ScriptError& e) {
            std::cerr << "[Script] " << options.scriptFile << ": " << OneLine(e.what()) << "\n";
            Log::CloseFile();
            return 1;
        }
    }
    // Needed before the first frame, since the script's Click and Action commands may depend on
    // them. Host::Run clears them on both its normal and its error path.
    HostInput::SetHooks(module.click, module.action);
    HostInput::SetFps(options.fps);
    if (!options.recordFile.empty() && !HostInput::StartRecording(options.recordFile, ReplayHeader(options, options.recordFile), options.fps)) {
        std::cerr << "[Record] can't write " << options.recordFile << "\n";
        Log::CloseFile();
        return 1;
    }

    int status = 0;
    FrameCostHistogram frameCost;
    // PELLIX_PRESENT_LOG=FILE: one line per frame shown, "<ms since the loop began> <frame> <scene>
    // <the frame's processor ms>"
    // (the moment the frame was handed to the window), for measuring the intervals between presents.
    struct Present {
        double ms;
        double cpuMs; // the main thread's processor time in the frame (load on the machine aside)
        uint64_t frame;
        // A copy of the name, because the list is written out after the runtime and its scenes are
        // gone.
        std::string scene;
    };
    std::vector<Present> presents;
    const char* presentLog = std::getenv("PELLIX_PRESENT_LOG");
    // Taken before the runtime is built and the module started, so wall_seconds covers start and
    // stop as well as the loop.
    const auto wallStart = std::chrono::steady_clock::now();
    uint64_t frames = 0;
    uint64_t drawCalls = 0;
    // --stats: every kCountEvery-th frame is drawn once more to count its shaded pixels.
    constexpr uint64_t kCountEvery = 30;
    // The layers are summed over the counted frames, while width and height are those of the
    // latest one.
    PixelCounts pixelSums;
    uint64_t countedFrames = 0;
    double firstFrameMs = 0; // process start to the first frame shown (headless: stepped)
    {
        // Lives until the end of this block, so it outlasts the bot and module.stop but is gone
        // when module.addStats is called.
        Runtime runtime;
        std::unique_ptr<IAutoplay> bot;
        try {
            if (module.start) module.start(runtime, options);
            if (options.autoplay) {
                if (module.makeAutoplay) bot = module.makeAutoplay(seed);
                if (!bot) Log::Warning("Host", "No autoplay bot in this build");
            }
            // The game advances by this much per frame however long the frame really took: 1/60 s
            // at 60 fps.
            const float step = 1.0f / static_cast<float>(options.fps);
            std::vector<std::string> screenshots;
            while (!state.quit && !Device::Instance().QuitRequested()) {
                if (options.frames && frames >= *options.frames) break;
                // The small slack keeps a rounding error from adding a frame. With --seconds 2 at
                // 60 fps the loop ends once 120 frames are done.
                if (options.seconds && state.hostSeconds >= *options.seconds - 1e-9) break;
                HostInput::SetFrame(frames);
                for (const ScriptPlayer::Command* c : script.Due(state.hostSeconds)) {
                    // A line's time is its input's moment: a time inside a frame is judged there.
                    HostInput::SetLineTime(c->at);
                    struct Clear {
                        // A destructor, so the line's time is cleared even when PlayCommand
                        // throws.
                        ~Clear() { HostInput::ClearLineTime(); }
                    } clear;
                    PlayCommand(*c, screenshots);
                }
                if (state.quit) break;
                // A closed window is a normal end: the status stays 0.
                if (frontend && !frontend->PumpEvents()) break;
                // Comes after script and window input and before the step, so the bot's input
                // takes effect in this same frame.
                if (bot) bot->BeforeFrame();
                // The measured cost covers the step and the drawing, including any wait for
                // presentation inside Render, but not script, events or bot.
                const auto t0 = std::chrono::steady_clock::now();
                timespec cpu0{};
                if (presentLog) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
                runtime.Frame(step);
                // A fast-forward shows one frame of several: the frames between are not drawn.
                const bool show = Runtime::FramesPerShow() <= 1 || (frames + 1) % static_cast<uint64_t>(Runtime::FramesPerShow()) == 0;
                // With FramesPerShow at 4, frames 3, 7, 11 and so on are drawn, counting from 0.
                if (frontend && show) frontend->Render();
                const auto t1 = std::chrono::steady_clock::now();
                frameCost.Add(std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (presentLog && frontend) {
                    timespec cpu1{};
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
                    // The nanosecond difference may be negative and the sum still holds: from 1 s
                    // 999,000,000 ns to 2 s 1,000,000 ns gives 1000 - 998 = 2 ms.
                    const double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
                    presents.push_back({std::chrono::duration<double, std::milli>(t1 - wallStart).count(), cpuMs, frames,
                                        SceneManager::ActiveScene().Name()});
                }
                if (frontend) drawCalls += static_cast<uint64_t>(frontend->DrawCalls());
                if (frames == 0) firstFrameMs = std::chrono::duration<double, std::milli>(t1 - kProcessStart).count();
                PixelCounts counts;
                // Counts at frames 29, 59, 89 and so on; a run shorter than 30 frames has no pixel
                // figures. CountPixels stands last in the condition because it draws the frame
                // again, and it runs after t1 so that its time stays out of the frame cost.
                if (frontend && options.stats && frames % kCountEvery == kCountEvery - 1 && frontend->CountPixels(counts)) {
                    for (int l = 0; l < PixelCounts::kLayers; ++l) pixelSums.layer[l] += counts.layer[l];
                    pixelSums.width = counts.width;
                    pixelSums.height = counts.height;
                    ++countedFrames;
                }
                ++frames;
                // Divided afresh from the frame count instead of adding up steps, so rounding
                // errors don't build up: 90 frames at 60 fps give exactly 1.5.
                state.hostSeconds = static_cast<double>(frames) / options.fps;
                for (const std::string& shot : screenshots) {
                    if (!frontend) {
                        Log::Warning("Host", "screenshot " + shot + " needs a renderer; skipped");
                    } else if (!frontend->Screenshot(shot)) {
                        // A failed screenshot marks the run as failed but does not stop it.
                        status = 1;
                    }
                }
                screenshots.clear();
            }
            if (frontend && !options.screenshot.empty() && !frontend->Screenshot(options.screenshot)) status = 1;
        } catch (const ScriptError& e) {
            std::cerr << "[Script] " << options.scriptFile << ": " << OneLine(e.what()) << "\n";
            status = 1;
        } catch (const ConfigError& e) {
            std::cerr << "[Assets] " << OneLine(e.what()) << "\n";
            status = 1;
        } catch (const std::exception& e) {
            std::cerr << "[Host] " << OneLine(e.what()) << "\n";
            status = 1;
        }
        // An error caught above also arrives here, so the recording is closed, the module stopped
        // and the statistics printed after a failed run too.
        HostInput::SetFrame(frames);
        HostInput::StopRecording();
        // The bot goes while the game it plays still exists.
        bot.reset();
        try {
            // Also called when module.start threw, so it must cope with a game that is only partly
            // started.
            if (module.stop) module.stop();
        } catch (const std::exception& e) {
            std::cerr << "[Host] " << OneLine(e.what()) << "\n";
            status = 1;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Written after the loop, which keeps file work out of the intervals being measured. An empty
    // variable writes nothing.
    if (presentLog && *presentLog) {
        if (std::FILE* f = std::fopen(presentLog, "w")) {
            for (const Present& p : presents) std::fprintf(f, "%.3f %llu %s %.3f\n", p.ms, static_cast<unsigned long long>(p.frame), p.scene.c_str(), p.cpuMs);
            std::fclose(f);
        }
    }
    if (options.stats) {
        nlohmann::ordered_json stats = nlohmann::ordered_json::object();
        stats["frames"] = frames;
        stats["host_seconds"] = state.hostSeconds;
        stats["wall_seconds"] = wall;
        stats["frame_us_mean"] = frameCost.Mean();
        stats["frame_us_p99"] = frameCost.Percentile(0.99);
        // The key is left out when the frontend reports -1.
        if (frontend && frontend->FramesShown() >= 0) stats["frames_presented"] = frontend->FramesShown();
        if (frontend) stats["draw_calls_per_frame"] = frames ? static_cast<double>(drawCalls) / static_cast<double>(frames) : 0.0;
        if (countedFrames) {
            const double n = static_cast<double>(countedFrames);
            const double screen = static_cast<double>(pixelSums.width) * static_cast<double>(pixelSums.height);
            nlohmann::ordered_json layers = nlohmann::ordered_json::object();
            for (int l = 0; l < PixelCounts::kLayers; ++l) layers[PixelCounts::Name(l)] = std::lround(static_cast<double>(pixelSums.layer[l]) / n);
            stats["pixels_shaded_per_frame"] = std::lround(static_cast<double>(pixelSums.Total()) / n);
            stats["pixels_shaded_layers"] = layers;
            // Mean shaded fragments as a multiple of the screen: 1,036,800 on a 540x960 screen of
            // 518,400 pixels gives 2.0, or two per pixel on average.
            stats["pixels_shaded_screens"] = screen > 0 ? static_cast<double>(pixelSums.Total()) / n / screen : 0.0;
        }
        stats["first_frame_ms"] = firstFrameMs;
        stats["rss_peak_kb"] = PeakResidentKb();
        stats["haptic_pulses"] = Haptics::Instance().Played();
        // Runs after module.stop and the end of the runtime, so it must use figures the module has
        // kept itself.
        if (module.addStats) module.addStats(stats);
        std::cout << OneLineJson(stats) << std::endl;
    }
    if (frontend) frontend->Close();
    Log::CloseFile();
    return status;
}

} // namespace

int Host::Run(int argc, const char* const* argv, GameModule module) {
    // The profile folder belongs to this run: once it returns, a game started in the same process
    // without a host (the tests do) must not open the folder of a run that has ended.
    struct ForgetProfile {
        // Declared before the try block, so this runs last on both paths, once RunHost's objects
        // are destroyed and any error is printed.
        ~ForgetProfile() {
            State() = HostState{};
            Device::Instance().Configure("", "", false);
            Haptics::Instance().Reset();
        }
    } forget;
    // Whatever escapes a run ends it with one line and status 1, never an abort.
    std::string message;
    try {
        const int status = RunHost(argc, argv, module);
        HostInput::SetHooks({}, {});
        return status;
    } catch (const ScriptError& e) {
        message = std::string("[Script] ") + e.what();
    } catch (const ConfigError& e) {
        message = std::string("[Assets] ") + e.what();
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one.
        message = "[Host] out of memory";
    } catch (const std::exception& e) {
        message = std::string("[Host] ") + e.what();
    } catch (...) {
        message = "[Host] unknown error";
    }
    // The exception may have left RunHost before its own clean-up, with the recording and log
    // still open, so both are closed here.
    HostInput::StopRecording();
    HostInput::SetHooks({}, {});
    std::cerr << OneLine(message) << "\n";
    Log::CloseFile();
    return 1;
}

} // namespace Pellix::Engine
