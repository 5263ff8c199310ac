// The browser frontend: the page's <canvas id="canvas"> with a WebGL 2 context running the same
// GL ES 3.0 renderer, sized to the page at the device's pixel ratio with the portrait picture
// letterboxed in it; touches as fingers (several at once, numbered as phones number them), the
// mouse as finger 0, keys, the page being hidden (visibilitychange, pagehide) raised as
// AppEvents::OnSuspend. A lost WebGL context suspends the game too, and is rebuilt when the
// browser restores it. The browser's animation frame paces it, so it never waits itself.
// Main thread only; built for emscripten alone.
#pragma once

#include "platform/host/Frontend.h"
#include "platform/math/Math.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Letterbox.h"

#include <map>
#include <string>
#include <vector>

namespace Pellix::Engine {

class WebFrontend final : public IFrontend {
public:
    WebFrontend() = default;
    ~WebFrontend() override;

    bool Open(const HostOptions& options) override;
    bool PumpEvents() override;
    void StepStartsAt(double wallMs) override { stepStart_ = wallMs; }
    void Render() override;
    bool Screenshot(const std::string& path) override;
    int DrawCalls() const override { return renderer_.DrawCalls(); }
    long long FramesShown() const override { return framesShown_; }
    void Close() override;

    // Browser events (html5.h callbacks, main thread).
    void Suspend(const char* why);
    void Resume();
    void TouchStart(long id, float cssX, float cssY);
    void TouchMove(long id, float cssX, float cssY);
    void TouchEnd(long id, float cssX, float cssY, bool cancelled);
    void MouseDown(float cssX, float cssY);
    void MouseMove(float cssX, float cssY);
    void MouseUp(float cssX, float cssY);
    void Wheel(double deltaY);
    void Key(const char* key, const char* code);
    void Resized() { sizeChanged_ = true; }
    // The browser took the WebGL context away (the game is suspended, nothing is drawn) / gave
    // it back (every GL object is built again, the game goes on, a run stays paused).
    void ContextLost();
    void ContextRestored();
    // The event being handled happened at this performance.now() time (its timeStamp, ms).
    void SetEventStamp(double milliseconds) { eventStamp_ = milliseconds; }

private:
    void UpdateViewport();
    Vec2 ToScreen(float cssX, float cssY) const;
    bool InPicture(float cssX, float cssY) const;
    enum class TouchKind { Down, Move, Up, Cancel };
    // Touches wait for the frame's start, when the moment of each (its timeStamp) can be placed
    // in the frame the host steps.
    void Queue(TouchKind kind, int finger, Vec2 screen);
    struct PendingTouch {
        TouchKind kind;
        int finger;
        Vec2 point;
        double stamp; // ms, performance.now()'s clock
    };

    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    GlRenderer renderer_;
    ViewportRect viewport_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    float cssToDrawable_ = 1.0f;
    float aspect_ = 540.0f / 960.0f;
    double maxPixelRatio_ = 2.0;
    ViewportRect shownViewport_{}; // where the shown picture sits, in a canvas of shownDrawable_
    int shownDrawable_[2] = {0, 0};
    long long framesShown_ = 0;
    bool sizeChanged_ = true;
    bool suspended_ = false;
    bool contextLost_ = false;
    bool mouseDown_ = false;
    bool drewFrame_ = false;
    std::map<long, int> fingers_; // browser touch id -> engine finger id
    std::vector<PendingTouch> pending_;
    double eventStamp_ = 0;
    double stepStart_ = -1; // ms, the wall time the game clock stands for at this step's start
};

} // namespace Pellix::Engine
