#pragma once

#include "platform/host/Options.h"
#include "platform/render/PixelCounts.h"

#include <memory>
#include <string>

namespace Pellix::Engine {

// What the host needs of a presentation backend: a window (or an offscreen surface), its events
// turned into engine input, drawing a frame and reading it back. The headless host has none.
class IFrontend {
public:
    virtual ~IFrontend() = default;
    // Opens the window/surface; false (with a log line) when no display or GL context is available.
    virtual bool Open(const HostOptions& options) = 0;
    // Turns pending window events into engine input; false when the user closed the window.
    virtual bool PumpEvents() = 0;
    // A host that steps the game in fixed steps on the wall clock says, before each step's
    // PumpEvents, the wall time (the frontend's event clock, ms) the game clock stands for at that
    // step's start: the events that came by then go into this step, each at its moment, and
    // later ones wait for the step they came in. Ignored by a frontend paced by the host's frames.
    virtual void StepStartsAt(double) {}
    // Draws the current scene and interface, and presents it (waiting for vsync or the frame cap).
    virtual void Render() = 0;
    // Writes the last drawn frame as a PNG; false with a log line on failure.
    virtual bool Screenshot(const std::string& path) = 0;
    // Draw calls of the last frame (for --stats).
    virtual int DrawCalls() const = 0;
    // Draws the current frame once more, offscreen, counting the fragments each layer shades
    // (for --stats; slow). False when this frontend cannot count.
    virtual bool CountPixels(PixelCounts&) { return false; }
    // Frames put on screen so far (a still screen shows no new ones); -1 when nothing is shown.
    virtual long long FramesShown() const { return -1; }
    virtual void Close() = 0;
};

// The window frontend of this build, or nullptr when the build has none.
std::unique_ptr<IFrontend> MakeWindowFrontend();

} // namespace Pellix::Engine
