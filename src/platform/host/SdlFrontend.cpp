#include "platform/host/SdlFrontend.h"

#include "platform/core/Log.h"
#include "platform/host/AppEvents.h"
#include "platform/host/HostInput.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>

namespace Pellix::Engine {
namespace {

constexpr int kMouseFinger = 0;

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape; // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_l: return KeyCode::L;
    case SDLK_p: return KeyCode::P;
    case SDLK_r: return KeyCode::R;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    default: return KeyCode::None;
    }
}

// SDL's video subsystem starts once and stays for the process: the GL driver is loaded once
// (and kept loaded, see LoadGlLibrary) instead of being loaded and torn down by every window.
bool StartVideo() {
    static bool started = false;
    static bool ok = false;
    if (started) return ok;
    started = true;
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return ok;
}

// One extra reference to the GL library, taken once: drivers that leak on unload (Mesa) keep
// their memory reachable, and later windows open faster. Loading it is most of the time a window
// takes to open (a software driver brings a compiler); a shown window does it on a worker thread
// while nothing else in the process talks to SDL.
bool LoadGlLibrary() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = SDL_GL_LoadLibrary(nullptr) == 0; });
    return ok;
}

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// SDL keeps its D-Bus connection (X11 sessions) until SDL_Quit, which the frontend leaves to the
// process end so the GL driver stays loaded; that one buffer is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// GCC 12's sanitizer runtime takes a dynamic TLS block that happens to start 16 bytes into a page
// for an old glibc's header and reads a made-up range from it: the leak check at exit then dies
// in its tracer ("Tracer caught signal 11") after every test passed, depending only on where the
// GL driver's thread blocks land. Without the __tls_get_addr interception the leak check still
// scans every thread's static TLS and stack.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

std::unique_ptr<IFrontend> MakeWindowFrontend() { return std::make_unique<SdlFrontend>(); }

SdlFrontend::~SdlFrontend() { Close(); }

bool SdlFrontend::OpenOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HostOptions options;
    options.headless = true;
    return Open(options);
}

bool SdlFrontend::Open(const HostOptions& options) {
    Close();
    const bool offscreenAsked = EnvIs("SDL_VIDEODRIVER", "offscreen");
    // Headless runs draw only for screenshots: never put a window on someone's desktop for them.
    if (options.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (!StartVideo()) {
        Log::Warning("Window", std::string("no display: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    if (offscreen_ && !options.headless && !offscreenAsked) {
        // SDL falls back to the offscreen driver when no display exists; a window nobody sees
        // is not what a windowed run means.
        Log::Warning("Window", "no display (SDL chose the offscreen driver)");
        Close();
        return false;
    }
    width_ = options.width;
    height_ = options.height;
    headless_ = options.headless;
    fps_ = std::max(options.fps, 1);
    aspect_ = static_cast<float>(options.width) / static_cast<float>(std::max(options.height, 1));
    if (!headless_ && !offscreen_) {
        // A shown window opens at its first frame: the GL driver loads meanwhile, beside the
        // game's start. The picture has the asked size until the window reports its own.
        drawableWidth_ = width_;
        drawableHeight_ = height_;
        windowToDrawable_ = 1.0f;
        viewport_ = Letterbox(drawableWidth_, drawableHeight_, aspect_);
        Screen::SetSize(viewport_.width, viewport_.height);
        pendingOpen_ = true;
        glLoader_ = std::thread([] { LoadGlLibrary(); });
        return true;
    }
    return OpenWindow();
}

bool SdlFrontend::OpenWindow() {
    if (glLoader_.joinable()) glLoader_.join();
    pendingOpen_ = false;
    if (!LoadGlLibrary()) {
        Log::Warning("Window", std::string("can't load OpenGL: ") + SDL_GetError());
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A window is drawn into directly and needs a depth buffer; offscreen frames have their own.
    const bool shown = !headless_ && !offscreen_;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, shown ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Pellix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) {
        Log::Warning("Window", std::string("can't open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Warning("Window", std::string("can't create an OpenGL ES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (!renderer_.Init(4)) {
        Log::Warning("Window", "the OpenGL ES context can't run the renderer");
        Close();
        return false;
    }
    int depthBits = 0;
    renderer_.SetWindowHasDepth(shown && SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 16);

    // Pacing: nobody watches a headless or offscreen run, so it runs flat out. A window uses
    // vsync only when the display refreshes at --fps (the host steps 1/fps per frame), and its own
    // cap otherwise; vsync that does not block (Xvfb) is detected and replaced by the cap.
    // PELLIX_NO_FRAME_CAP=1 shows every frame as soon as it is drawn (frame-rate measurements).
    pace_ = shown;
    uncapped_ = shown && EnvIs("PELLIX_NO_FRAME_CAP", "1");
    vsync_ = false;
    if (pace_ && !uncapped_) {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        const bool matches = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 &&
                             std::abs(mode.refresh_rate - fps_) <= 1;
        vsync_ = matches && SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync_) SDL_GL_SetSwapInterval(0);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    nextFrame_ = lastPresent_ = std::chrono::steady_clock::now();
    fastFrames_ = measuredFrames_ = 0;

    UpdateViewport();
    // Shaders built for the draws of every screen now, not at each one's first frame.
    if (pace_) renderer_.WarmUp(renderer_.CanRenderToWindow(viewport_, drawableWidth_, drawableHeight_));
    Log::Info("Window", std::string("OpenGL ES on ") + (driver ? driver : "?") + ", " + std::to_string(viewport_.width) + "x" +
                            std::to_string(viewport_.height) +
                            (pace_ && !uncapped_ ? (vsync_ ? ", vsync" : ", frame cap " + std::to_string(fps_)) : ", unpaced"));
    return true;
}

void SdlFrontend::Close() {
    if (glLoader_.joinable()) glLoader_.join();
    pendingOpen_ = false;
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        renderer_.Shutdown();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    fingers_.clear();
    mouseDown_ = false;
    suspended_ = false;
    drawnDirect_ = false;
}

void SdlFrontend::UpdateViewport() {
    if (!window_) return;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    windowToDrawable_ = ww > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(ww) : 1.0f;
    viewport_ = Letterbox(drawableWidth_, drawableHeight_, aspect_);
    Screen::SetSize(viewport_.width, viewport_.height);
}

bool SdlFrontend::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlFrontend::ToggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

void SdlFrontend::Suspend(const char* why) {
    if (suspended_) return;
    suspended_ = true;
    Log::Info("Window", std::string("suspend (") + why + ")");
    HostInput::Note(std::string("suspended (") + why + "): not replayed");
    // A finger held when the app leaves is lost, as on a phone.
    for (const auto& [sdl, finger] : fingers_) HostInput::PointerCancel(finger);
    if (mouseDown_) HostInput::PointerCancel(kMouseFinger);
    fingers_.clear();
    mouseDown_ = false;
    AppEvents::OnSuspend.Invoke();
}

void SdlFrontend::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    Log::Info("Window", "resume");
    HostInput::Note("resumed");
    AppEvents::OnResume.Invoke();
}

Vec2 SdlFrontend::ToScreen(float windowX, float windowY) const {
    return WindowToScreen(viewport_, drawableHeight_, {windowX, windowY}, windowToDrawable_);
}

bool SdlFrontend::InPicture(float windowX, float windowY) const {
    return InsideViewport(viewport_, drawableHeight_, {windowX, windowY}, windowToDrawable_);
}

double SdlFrontend::SecondsBefore(uint32_t timestamp) const {
    return EventSecondsBefore(pumpTicks_, previousPumpTicks_, timestamp, 1.0 / fps_);
}

double EventSecondsBefore(uint32_t pumpTicks, uint32_t previousPumpTicks, uint32_t timestamp, double frameSeconds) {
    // SDL stamps an event in milliseconds when it reads it (the waits between frames keep reading,
    // so the stamp is when it came). The host steps one frame of host time for the wall time since
    // the last pump: an event that far back is at the previous frame's start.
    const uint32_t interval = pumpTicks - previousPumpTicks; // unsigned: right across the tick counter's wrap
    const uint32_t ago = pumpTicks - timestamp;
    if (interval == 0 || ago >= 0x80000000u) return 0.0; // no interval yet, or stamped after the pump
    if (ago >= interval) return frameSeconds;
    return frameSeconds * static_cast<double>(ago) / static_cast<double>(interval);
}

bool SdlFrontend::PumpEvents() {
    if (pendingOpen_) {
        // No window yet, so no events; SDL is left alone while the GL driver loads.
        Screen::SetSize(viewport_.width, viewport_.height);
        return true;
    }
    if (!window_) return false;
    // The wait for the next frame happens here, before the host starts timing the frame.
    Pace();
    previousPumpTicks_ = pumpTicks_;
    pumpTicks_ = SDL_GetTicks();
    if (!pumpedBefore_) previousPumpTicks_ = pumpTicks_;
    pumpedBefore_ = true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const double before = SecondsBefore(e.common.timestamp);
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_APP_WILLENTERBACKGROUND: Suspend("background"); break;
        case SDL_APP_DIDENTERFOREGROUND: Resume(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateViewport(); break;
            case SDL_WINDOWEVENT_EXPOSED: renderer_.Invalidate(); break; // the shown picture is lost
            case SDL_WINDOWEVENT_FOCUS_LOST: Suspend("focus lost"); break;
            case SDL_WINDOWEVENT_MINIMIZED: Suspend("minimised"); break;
            case SDL_WINDOWEVENT_HIDDEN: Suspend("hidden"); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: Resume(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) HostInput::KeyPress(key, before);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_ && InPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
                mouseDown_ = true;
                HostInput::PointerDown(kMouseFinger, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), before);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            HostInput::PointerMove(kMouseFinger, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), before);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            HostInput::PointerUp(kMouseFinger, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), before);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            HostInput::SlideGesture(e.wheel.y > 0 ? SlideDirection::Up : SlideDirection::Down);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const float wx = e.tfinger.x * static_cast<float>(ww), wy = e.tfinger.y * static_cast<float>(wh);
            const Vec2 p = ToScreen(wx, wy);
            if (e.type == SDL_FINGERDOWN) {
                if (!InPicture(wx, wy) || fingers_.count(e.tfinger.fingerId)) break;
                int id = 0; // the lowest free finger number, as phones number them
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& [sdl, finger] : fingers_) taken = taken || finger == id;
                    if (!taken) break;
                }
                fingers_[e.tfinger.fingerId] = id;
                HostInput::PointerDown(id, p, before);
            } else {
                auto it = fingers_.find(e.tfinger.fingerId);
                if (it == fingers_.end()) break;
                if (e.type == SDL_FINGERMOTION) {
                    HostInput::PointerMove(it->second, p, before);
                } else {
                    HostInput::PointerUp(it->second, p, before);
                    fingers_.erase(it);
                }
            }
            break;
        }
        default: break;
        }
    }
    // The host sets the screen size from the options after opening; the picture's size rules.
    Screen::SetSize(viewport_.width, viewport_.height);
    return open;
}

void SdlFrontend::Render() {
    if (pendingOpen_ && !OpenWindow()) {
        std::cerr << "[Window] the window could not open (see the log); stopping\n";
        return; // the next PumpEvents ends the run
    }
    if (!window_ || !context_) return;
    // Headless and offscreen frames are only read back: showing them would be wasted work.
    if (!pace_) {
        renderer_.Render(viewport_.width, viewport_.height);
        return;
    }
    // A still screen (the same picture as the one shown, in the same place) presents nothing:
    // the window keeps showing it, and the wait for the next frame still happens.
    presented_ = true;
    swapped_ = false;
    if (!renderer_.PrepareFrame(viewport_.width, viewport_.height) && shownViewport_.width == viewport_.width &&
        shownViewport_.height == viewport_.height && shownViewport_.x == viewport_.x && shownViewport_.y == viewport_.y &&
        shownDrawable_ == drawableWidth_ * 65536 + drawableHeight_) {
        return;
    }
    drawnDirect_ = renderer_.RenderToWindow(viewport_, drawableWidth_, drawableHeight_);
    SDL_GL_SwapWindow(window_);
    swapped_ = true;
    ++framesShown_;
    renderer_.MarkShown();
    shownViewport_ = viewport_;
    shownDrawable_ = drawableWidth_ * 65536 + drawableHeight_;
}

void SdlFrontend::Pace() {
    if (!presented_) return; // nothing shown since the last wait
    presented_ = false;
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    if (pace_ && vsync_ && !swapped_) {
        // Nothing was swapped (a still screen), so nothing waited for the display: sleep a period.
        nextFrame_ += period;
        if (nextFrame_ < now - period) nextFrame_ = now;
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
        return;
    }
    if (pace_ && vsync_) {
        nextFrame_ = now;
        // Swaps that return much faster than the period mean the swap interval is ignored.
        if (now - lastPresent_ < period / 2) ++fastFrames_;
        if (++measuredFrames_ == 60) {
            if (fastFrames_ > 30) {
                vsync_ = false;
                SDL_GL_SetSwapInterval(0);
                Log::Info("Window", "vsync does not wait here; capping at " + std::to_string(fps_) + " frames a second");
                nextFrame_ = now;
            }
            fastFrames_ = measuredFrames_ = 0;
        }
        lastPresent_ = now;
        return;
    }
    lastPresent_ = now;
    if (!pace_ || uncapped_) return;
    nextFrame_ += period;
    if (nextFrame_ < now - period) nextFrame_ = now; // fell behind (a stall): don't rush to catch up
    if (nextFrame_ > now) WaitReading(nextFrame_);
}

void SdlFrontend::WaitReading(std::chrono::steady_clock::time_point until) {
    // SDL reads the window system's events when pumped and stamps them then: pumping through the
    // wait stamps each tap within a millisecond of its coming, not at the next frame's start.
    using Clock = std::chrono::steady_clock;
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        SDL_PumpEvents();
        std::this_thread::sleep_until(std::min(until, now + std::chrono::milliseconds(1)));
    }
}

bool SdlFrontend::Screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A frame drawn straight into the window is gone after the swap: draw it again offscreen.
    if (drawnDirect_) renderer_.Render(viewport_.width, viewport_.height);
    if (!renderer_.ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot", "can't write " + path + ": nothing has been drawn yet");
        return false;
    }
    return WritePng(path, w, h, rgba);
}

} // namespace Pellix::Engine
