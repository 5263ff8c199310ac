#include "platform/host/WebHost.h"

#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/host/Frontend.h"
#include "platform/host/HostInput.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/ui/UI.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>

namespace Pellix::Engine {
namespace {

// Frames longer than this (a stall, a tab brought back) count as this much host time.
constexpr double kLongestStep = 0.25;

struct BrowserRun {
    HostOptions options;
    GameModule module;
    std::unique_ptr<IFrontend> frontend;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<IAutoplay> bot;
    double lastFrame = -1;
    uint64_t frames = 0;
    double hostSeconds = 0;
};

BrowserRun& RunState() {
    static BrowserRun run; // lives as long as the page
    return run;
}

// clang-format off
EM_JS(void, pellix_show_failure, (const char* text), {
    var message = UTF8ToString(text);
    if (typeof Module.onFailure === 'function') Module.onFailure(message);
    else console.error(message);
});
EM_JS(int, pellix_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(char*, pellix_browser_language, (), {
    var language = String(navigator.language || "").replace("-", "_");
    var size = lengthBytesUTF8(language) + 1;
    var text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});
// clang-format on

void Stop(BrowserRun& run, const std::string& failure) {
    emscripten_cancel_main_loop();
    run.bot.reset();
    try {
        if (run.module.stop) run.module.stop();
    } catch (const std::exception& e) {
        Log::Error("Host", e.what());
    }
    run.runtime.reset();
    if (run.frontend) run.frontend->Close();
    if (!failure.empty()) pellix_show_failure(failure.c_str());
    Log::Info("Host", "the game has ended");
}

void Frame(void* arg) {
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    const double now = emscripten_get_now() / 1000.0;
    const double step = run.lastFrame < 0 ? 1.0 / run.options.fps : std::clamp(now - run.lastFrame, 0.0, kLongestStep);
    run.lastFrame = now;
    if (Host::QuitRequested() || Device::Instance().QuitRequested()) {
        Stop(run, "");
        return;
    }
    try {
        Device::Instance().SetInternetReachable(!run.options.offline && pellix_online() != 0);
        if (!run.frontend->PumpEvents()) {
            Stop(run, "");
            return;
        }
        if (run.bot) run.bot->BeforeFrame();
        // A fast-forward runs several frames of this step for each one shown.
        for (int i = 0; i < Runtime::FramesPerShow(); ++i) {
            run.runtime->Frame(static_cast<float>(step));
            ++run.frames;
            run.hostSeconds += step;
        }
        run.frontend->Render();
    } catch (const ConfigError& e) {
        Log::Error("Assets", e.what());
        Stop(run, std::string("[Assets] ") + e.what());
    } catch (const std::exception& e) {
        Log::Error("Host", e.what());
        Stop(run, std::string("[Host] ") + e.what());
    }
}

} // namespace

// What --stats prints at exit on the desktop, at any moment, for the page's tests and tools:
// window.pellixStats() in index.html. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellix_stats() {
    static std::string text;
    BrowserRun& run = RunState();
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    stats["frames"] = run.frames;
    stats["host_seconds"] = run.hostSeconds;
    if (run.frontend) stats["frames_presented"] = run.frontend->FramesShown();
    if (run.runtime && run.module.addStats) run.module.addStats(stats);
    text = OneLineJson(stats);
    return text.c_str();
}

// Where the widget at a path ("Menu/SettingsMenu/RestoreButton") lies in the game's picture, as
// shares of its width and height from the top-left corner ({"x","y","width","height"}), or
// {"error": why} while a tap could not press it: window.pellixWidget(path) in index.html, for the
// page's tests to tap it as a player would. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellix_widget(const char* path) {
    static std::string text;
    nlohmann::ordered_json place = nlohmann::ordered_json::object();
    UI::Rect bounds;
    std::string error;
    if (UI::WidgetBoundsAtPath(path ? path : "", bounds, error)) {
        const double width = Screen::Width(), height = Screen::Height();
        place["x"] = bounds.x / width;
        place["y"] = 1.0 - bounds.YMax() / height;
        place["width"] = bounds.width / width;
        place["height"] = bounds.height / height;
    } else {
        place["error"] = error;
    }
    text = OneLineJson(place);
    return text.c_str();
}

int RunInBrowser(int argc, const char* const* argv, GameModule module) {
    BrowserRun& run = RunState();
    run = BrowserRun{};
    try {
        run.options = ParseOptions(argc, argv, module.options);
    } catch (const std::exception& e) {
        pellix_show_failure((std::string("[Host] ") + e.what()).c_str());
        return 1;
    }
    run.module = std::move(module);
    HostOptions& options = run.options;
    // The page is the window; its profile lives in localStorage, not in a folder.
    options.headless = false;
    run.frontend = MakeWindowFrontend();
    if (!run.frontend || !run.frontend->Open(options)) {
        pellix_show_failure("[Window] this browser can't show the game: it needs WebGL 2");
        return 1;
    }
    if (options.lang.empty()) {
        // The device language the game sees is the browser's (read as LANG is on the desktop).
        char* language = pellix_browser_language();
        if (language && *language) setenv("LANG", language, 1);
        std::free(language);
    }
    Assets::SetRoot(options.assetsDir.empty() ? "/assets" : options.assetsDir);
    Device::Instance().Configure("", options.lang, options.offline);
    Device::Instance().ClearQuitRequest();
    Random::Seed(options.seedGiven ? options.seed : std::random_device{}());
    run.runtime = std::make_unique<Runtime>();
    // Clicks and actions from the page, the script and the bot go through the game's hooks.
    HostInput::SetHooks(run.module.click, run.module.action);
    try {
        if (run.module.start) run.module.start(*run.runtime, options);
        if (options.autoplay && run.module.makeAutoplay) run.bot = run.module.makeAutoplay(options.seed);
    } catch (const std::exception& e) {
        Log::Error("Host", e.what());
        Stop(run, std::string("[Host] ") + e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(&Frame, &run, 0, 0); // the browser's animation frame
    return 0;
}

} // namespace Pellix::Engine
