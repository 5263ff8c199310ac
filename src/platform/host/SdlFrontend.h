// The window frontend: an SDL2 window (or the offscreen driver) with an OpenGL ES 3.0 context,
// the scene renderer, window events turned into engine input (the mouse is finger 0; touches
// are real fingers), the portrait picture letterboxed in any window shape, F11 fullscreen,
// focus loss and minimising raised as AppEvents::OnSuspend, and the frame pacing (vsync when
// it matches --fps, else its own cap; none headless or offscreen). Main thread only.
#pragma once

#include "platform/host/Frontend.h"
#include "platform/math/Math.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Letterbox.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;

namespace Pellix::Engine {

// How long before a frame's start (seconds of host time) an event stamped `timestamp` came, when
// that frame's events were read at SDL tick `pumpTicks` and the previous frame's at
// `previousPumpTicks`, the host stepping `frameSeconds` between them: the share of the wall
// interval, 0 for an event stamped at the pump (or a clock gone back), at most a frame.
double EventSecondsBefore(uint32_t pumpTicks, uint32_t previousPumpTicks, uint32_t timestamp, double frameSeconds);

class SdlFrontend final : public IFrontend {
public:
    SdlFrontend() = default;
    ~SdlFrontend() override;

    bool Open(const HostOptions& options) override;
    // Opens an unpaced offscreen surface at the default size (SDL's offscreen driver), as tests
    // and benchmarks need; false when no GL ES 3.0 context can be made.
    bool OpenOffscreen();
    bool PumpEvents() override;
    void Render() override;
    bool Screenshot(const std::string& path) override;
    int DrawCalls() const override { return renderer_.DrawCalls(); }
    long long FramesShown() const override { return pace_ ? framesShown_ : -1; }
    bool CountPixels(PixelCounts& counts) override {
        return window_ && context_ && renderer_.CountPixels(viewport_.width, viewport_.height, counts);
    }
    void Close() override;

    // The last rendered frame as RGBA rows from the top (tests, screenshots).
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) { return renderer_.ReadPixels(rgba, width, height); }
    // Where the picture sits in the window's drawable, and the engine screen size (its size).
    const ViewportRect& Viewport() const { return viewport_; }
    GlRenderer& Renderer() { return renderer_; }
    bool IsFullscreen() const;
    void ToggleFullscreen();

private:
    // Creates the window, its context and the renderer (Open does it at once for offscreen
    // surfaces; a shown window waits for its first frame). False with a log line.
    bool OpenWindow();
    void UpdateViewport();
    void Suspend(const char* why);
    void Resume();
    // How long before this frame's start an event stamped `timestamp` (SDL ticks) came.
    double SecondsBefore(uint32_t timestamp) const;
    // Sleeps until `until`, reading the window system's events meanwhile.
    void WaitReading(std::chrono::steady_clock::time_point until);
    Vec2 ToScreen(float windowX, float windowY) const;
    bool InPicture(float windowX, float windowY) const;
    void Pace();
    // A shown window's vibration: the first haptic device that can rumble, given to the haptics
    // service; without one, the service stays unable to vibrate.
    void OpenRumble();
    void CloseRumble();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* rumble_ = nullptr; // SDL_Haptic
    GlRenderer renderer_;
    ViewportRect viewport_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    float windowToDrawable_ = 1.0f;
    float aspect_ = 540.0f / 960.0f;
    bool suspended_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_; // SDL finger id -> engine finger id
    uint32_t pumpTicks_ = 0;         // SDL ticks (ms) at this frame's pump and the one before
    uint32_t previousPumpTicks_ = 0;
    bool pumpedBefore_ = false;
    // Pacing: none, vsync, or sleeping to the next deadline.
    bool pace_ = true;
    bool vsync_ = false;
    int fps_ = 60;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::chrono::steady_clock::time_point lastPresent_{};
    int fastFrames_ = 0;
    int measuredFrames_ = 0;
    bool presented_ = false; // a frame went by since the last wait
    bool swapped_ = false;   // and it was shown (not a still screen)
    long long framesShown_ = 0;
    bool uncapped_ = false;    // PELLIX_NO_FRAME_CAP=1: a window that never waits
    bool drawnDirect_ = false; // the last frame went straight into the window (nothing to read back)
    ViewportRect shownViewport_{}; // where the shown picture sits, and the drawable's size then
    int shownDrawable_ = 0;
    // What Open was asked for, kept for the window that opens at the first frame.
    int width_ = 540, height_ = 960;
    bool headless_ = false;
    bool offscreen_ = false;
    bool pendingOpen_ = false; // Open succeeded; the window opens at the first Render
    std::thread glLoader_;     // loads the GL driver meanwhile
};

} // namespace Pellix::Engine
