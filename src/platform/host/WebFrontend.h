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

namespace Pellix::Engine {

class WebFrontend final : public IFrontend {
public:
    WebFrontend() = default;
    ~WebFrontend() override;

    bool Open(const HostOptions& options) override;
    bool PumpEvents() override;
    void Render() override;
    bool Screenshot(const std::string& path) override;
    int DrawCalls() const override { return renderer_.DrawCalls(); }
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

private:
    void UpdateViewport();
    Vec2 ToScreen(float cssX, float cssY) const;
    bool InPicture(float cssX, float cssY) const;
    void PointerDown(int finger, Vec2 screen);
    void PointerUp(int finger, Vec2 screen);

    struct Drag {
        Vec2 start;
        double began = 0; // seconds
    };

    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    GlRenderer renderer_;
    ViewportRect viewport_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    float cssToDrawable_ = 1.0f;
    float aspect_ = 540.0f / 960.0f;
    bool sizeChanged_ = true;
    bool suspended_ = false;
    bool contextLost_ = false;
    bool mouseDown_ = false;
    bool drewFrame_ = false;
    std::map<long, int> fingers_; // browser touch id -> engine finger id
    std::map<int, Drag> drags_;   // engine finger id -> where its drag began
};

} // namespace Pellix::Engine
