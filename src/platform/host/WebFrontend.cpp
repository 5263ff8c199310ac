#include "platform/host/WebFrontend.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Pellix::Engine {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = 0;

// Matches the browser's key name exactly, case included. Letters are listed in both cases because
// Shift or Caps Lock changes the name that is reported. The browser's back keys act as Escape, and
// a name outside the table gives None, which Key ignores.
KeyCode MapKey(const char* key) {
    struct Entry {
        const char* name;
        KeyCode code;
    };
    static const Entry table[] = {
        {"Escape", KeyCode::Escape},   {"GoBack", KeyCode::Escape},     {"BrowserBack", KeyCode::Escape},
        {" ", KeyCode::Space},         {"Enter", KeyCode::Return},      {"Backspace", KeyCode::Backspace},
        {"ArrowUp", KeyCode::Up},      {"ArrowDown", KeyCode::Down},    {"ArrowLeft", KeyCode::Left},
        {"ArrowRight", KeyCode::Right}, {"a", KeyCode::A}, {"d", KeyCode::D}, {"l", KeyCode::L},
        {"p", KeyCode::P}, {"r", KeyCode::R}, {"s", KeyCode::S}, {"w", KeyCode::W},
        {"A", KeyCode::A}, {"D", KeyCode::D}, {"L", KeyCode::L}, {"P", KeyCode::P}, {"R", KeyCode::R},
        {"S", KeyCode::S}, {"W", KeyCode::W},
    };
    for (const Entry& e : table) {
        if (std::strcmp(e.name, key) == 0) return e.code;
    }
    return KeyCode::None;
}

// The pointer is the one Open passes as userData, so the object must stay at the same address
// while its callbacks are registered.
WebFrontend* Self(void* userData) { return static_cast<WebFrontend*>(userData); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    WebFrontend* self = Self(userData);
    self->SetEventStamp(e->timestamp);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: self->TouchStart(t.identifier, x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: self->TouchMove(t.identifier, x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: self->TouchEnd(t.identifier, x, y, false); break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: self->TouchEnd(t.identifier, x, y, true); break;
        default: break;
        }
    }
    return EM_TRUE; // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    WebFrontend* self = Self(userData);
    self->SetEventStamp(e->timestamp);
    const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: self->MouseDown(x, y); break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: self->MouseMove(x, y); break;
    case EMSCRIPTEN_EVENT_MOUSEUP: self->MouseUp(x, y); break;
    default: break;
    }
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
    Self(userData)->Wheel(e->deltaY);
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* userData) {
    // A held key repeats in the browser; dropping the repeats gives one KeyPress for each physical
    // press.
    if (e->repeat) return EM_FALSE;
    Self(userData)->Key(e->key, e->code);
    return EM_FALSE; // the browser keeps its own shortcuts
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    if (e->hidden) {
        Self(userData)->Suspend("page hidden");
    } else {
        Self(userData)->Resume();
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    Self(userData)->Resized();
    return EM_FALSE;
}

// Returning true prevents the default, which is what lets the browser restore the context.
EM_BOOL OnContextLost(int, const void*, void* userData) {
    Self(userData)->ContextLost();
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* userData) {
    Self(userData)->ContextRestored();
    return EM_TRUE;
}

// pagehide has no html5.h callback: the page's listener calls back through a function pointer.
// clang-format off
EM_JS(void, pellix_listen_pagehide, (void* callback, void* userData), {
    window.addEventListener('pagehide', function() { getWasmTableEntry(callback)(userData); });
    // The audio context may start only after a gesture the browser counts (a touch that ends, a
    // click, a key): resume OpenAL's then, once it is running nothing more is needed.
    var resume = function() {
        // The typeof test lets the page run when there is no AL object, where naming it directly
        // would throw.
        if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state !== 'running') {
            AL.currentCtx.audioCtx.resume();
        }
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function(name) { window.addEventListener(name, resume, true); });
});
// The page's hook is optional. It receives the milliseconds since the page began loading, so it
// can time the start or take down a loading screen.
EM_JS(void, pellix_first_frame_drawn, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame(performance.now());
});
// clang-format on

void PageHidden(void* userData) { Self(userData)->Suspend("page hide"); }

} // namespace

std::unique_ptr<IFrontend> MakeWindowFrontend() { return std::make_unique<WebFrontend>(); }

WebFrontend::~WebFrontend() { Close(); }

bool WebFrontend::Open(const HostOptions& options) {
    Close();
    aspect_ = static_cast<float>(options.width) / static_cast<float>(std::max(options.height, 1));
    maxPixelRatio_ = options.pixelRatio;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE; // the scene has its own depth buffer offscreen
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        Log::Warning("Window", "this browser can't make a WebGL 2 context");
        return false;
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    UpdateViewport();
    if (!renderer_.Init(4)) {
        Log::Warning("Window", "the WebGL 2 context can't run the renderer");
        Close();
        return false;
    }
    // Shaders built for the draws of every screen now, not at each one's first frame.
    renderer_.WarmUp(false);

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextLost));
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE,
                                                 reinterpret_cast<em_webgl_context_callback>(OnContextRestored));
    pellix_listen_pagehide(reinterpret_cast<void*>(&PageHidden), this);

    Log::Info("Window", "WebGL 2, " + std::to_string(viewport_.width) + "x" + std::to_string(viewport_.height) +
                            " in a " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " canvas");
    return true;
}

void WebFrontend::Close() {
    if (context_ > 0) {
        emscripten_webgl_make_context_current(context_);
        renderer_.Shutdown();
        emscripten_html5_remove_all_event_listeners();
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
    }
    fingers_.clear();
    pending_.clear();
    mouseDown_ = false;
    suspended_ = false;
    contextLost_ = false;
}

void WebFrontend::ContextLost() {
    if (contextLost_ || context_ <= 0) return;
    contextLost_ = true;
    Log::Warning("Window", "the WebGL context was lost; the game waits for it to come back");
    // Every GL name belongs to the dead context: the renderer lets them go (the calls do nothing
    // on a lost context) and the textures upload again into the next one.
    renderer_.Shutdown();
    Suspend("WebGL context lost");
}

void WebFrontend::ContextRestored() {
    if (!contextLost_ || context_ <= 0) return;
    emscripten_webgl_make_context_current(context_);
    // Programs, buffers and targets are built anew; textures and glyph atlases upload again from
    // the pixels they keep, when next drawn.
    if (!renderer_.Init(4)) {
        Log::Error("Window", "the restored WebGL context can't run the renderer");
        return;
    }
    renderer_.WarmUp(false);
    contextLost_ = false;
    sizeChanged_ = true;
    shownDrawable_[0] = shownDrawable_[1] = 0; // the restored canvas is blank: draw the next frame
    Log::Info("Window", "the WebGL context is back; drawing again");
    Resume();
}

void WebFrontend::UpdateViewport() {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // The device's pixel ratio, capped (--pixel-ratio): past 2 the extra pixels are not seen on a
    // phone, but every one of them is shaded.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, std::max(maxPixelRatio_, 1.0));
    drawableWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    drawableHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int currentWidth = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &currentWidth, &currentHeight);
    if (currentWidth != drawableWidth_ || currentHeight != drawableHeight_) {
        emscripten_set_canvas_element_size(kCanvas, drawableWidth_, drawableHeight_);
    }
    cssToDrawable_ = cssWidth > 0 ? static_cast<float>(drawableWidth_ / cssWidth) : 1.0f;
    viewport_ = Letterbox(drawableWidth_, drawableHeight_, aspect_);
    Screen::SetSize(viewport_.width, viewport_.height);
    sizeChanged_ = false;
}

void WebFrontend::Suspend(const char* why) {
    if (suspended_) return;
    suspended_ = true;
    Log::Info("Window", std::string("suspend (") + why + ")");
    // A finger held when the page goes is lost, as on a phone.
    for (const auto& [touch, finger] : fingers_) Queue(TouchKind::Cancel, finger, {});
    if (mouseDown_) Queue(TouchKind::Cancel, kMouseFinger, {});
    fingers_.clear();
    mouseDown_ = false;
    AppEvents::OnSuspend.Invoke();
}

void WebFrontend::Resume() {
    if (!suspended_ || contextLost_) return; // a page shown again without its context waits for it
    suspended_ = false;
    Log::Info("Window", "resume");
    AppEvents::OnResume.Invoke();
}

// The result is in picture pixels with y growing upward, unlike the browser's; PointerUp relies on
// that to tell up from down.
Vec2 WebFrontend::ToScreen(float cssX, float cssY) const {
    return WindowToScreen(viewport_, drawableHeight_, {cssX, cssY}, cssToDrawable_);
}

bool WebFrontend::InPicture(float cssX, float cssY) const {
    return InsideViewport(viewport_, drawableHeight_, {cssX, cssY}, cssToDrawable_);
}

void WebFrontend::Queue(TouchKind kind, int finger, Vec2 screen) { pending_.push_back({kind, finger, screen, eventStamp_}); }

void WebFrontend::TouchStart(long id, float cssX, float cssY) {
    if (sizeChanged_) UpdateViewport();
    if (!InPicture(cssX, cssY) || fingers_.count(id)) return;
    int finger = 0; // the lowest free finger number
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [touch, used] : fingers_) taken = taken || used == finger;
        if (taken) ++finger;
    }
    fingers_[id] = finger;
    Queue(TouchKind::Down, finger, ToScreen(cssX, cssY));
}

void WebFrontend::TouchMove(long id, float cssX, float cssY) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) Queue(TouchKind::Move, it->second, ToScreen(cssX, cssY));
}

void WebFrontend::TouchEnd(long id, float cssX, float cssY, bool cancelled) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Queue(cancelled ? TouchKind::Cancel : TouchKind::Up, it->second, ToScreen(cssX, cssY));
    fingers_.erase(it);
}

void WebFrontend::MouseDown(float cssX, float cssY) {
    if (sizeChanged_) UpdateViewport();
    if (mouseDown_ || !fingers_.empty() || !InPicture(cssX, cssY)) return;
    mouseDown_ = true;
    Queue(TouchKind::Down, kMouseFinger, ToScreen(cssX, cssY));
}

void WebFrontend::MouseMove(float cssX, float cssY) {
    if (mouseDown_) Queue(TouchKind::Move, kMouseFinger, ToScreen(cssX, cssY));
}

void WebFrontend::MouseUp(float cssX, float cssY) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Queue(TouchKind::Up, kMouseFinger, ToScreen(cssX, cssY));
}

void WebFrontend::Wheel(double deltaY) {
    // A purely sideways scroll has no vertical part. Otherwise only the sign matters: each wheel
    // event is one slide, however large its delta.
    if (deltaY == 0) return;
    // As in the desktop window: the wheel turned away from the user is a slide up.
    Input::SlideGesture(deltaY < 0 ? SlideDirection::Up : SlideDirection::Down);
}

// Uses the character the key produces, not its physical position, so the letters follow the user's
// keyboard layout.
void WebFrontend::Key(const char* key, const char*) {
    const KeyCode code = MapKey(key);
    if (code != KeyCode::None) Input::KeyPress(code);
}

bool WebFrontend::PumpEvents() {
    if (context_ <= 0) return false;
    if (sizeChanged_) UpdateViewport();
    Screen::SetSize(viewport_.width, viewport_.height);
    // Each touch that came by the step's start at its moment: how long before the start it came,
    // at most the last step's length (the clock reads this step's start). Later touches wait.
    const double step = Time::UnscaledDeltaTime();
    size_t kept = 0;
    for (const PendingTouch& t : pending_) {
        if (stepStart_ >= 0 && t.stamp > stepStart_) {
            pending_[kept++] = t;
            continue;
        }
        const double before = stepStart_ < 0 ? 0.0 : std::clamp((stepStart_ - t.stamp) / 1000.0, 0.0, step);
        const double moment = Time::RealTime() - before;
        switch (t.kind) {
        case TouchKind::Down: Input::PointerDown(t.finger, t.point, moment); break;
        case TouchKind::Move: Input::PointerMove(t.finger, t.point, moment); break;
        case TouchKind::Up: Input::PointerUp(t.finger, t.point, moment); break;
        case TouchKind::Cancel: Input::PointerCancel(t.finger); break;
        }
    }
    pending_.resize(kept);
    return true;
}

void WebFrontend::Render() {
    if (context_ <= 0 || contextLost_) return;
    // An unchanged picture in an unchanged canvas is not drawn again: the page keeps showing it.
    const bool sameCanvas = shownViewport_ == viewport_ && shownDrawable_[0] == drawableWidth_ && shownDrawable_[1] == drawableHeight_;
    if (!renderer_.PrepareFrame(viewport_.width, viewport_.height) && sameCanvas && drewFrame_) return;
    renderer_.Render(viewport_.width, viewport_.height);
    renderer_.Present(viewport_, drawableWidth_, drawableHeight_);
    renderer_.MarkShown();
    ++framesShown_;
    shownViewport_ = viewport_;
    shownDrawable_[0] = drawableWidth_;
    shownDrawable_[1] = drawableHeight_;
    // The browser shows the canvas when this animation frame returns.
    if (!drewFrame_) {
        drewFrame_ = true;
        pellix_first_frame_drawn();
    }
}

bool WebFrontend::Screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Reads back the last drawn frame, so a Render must come first; w and h are filled in by the
    // same call.
    if (!renderer_.ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot", "can't write " + path + ": nothing has been drawn yet");
        return false;
    }
    return WritePng(path, w, h, rgba);
}

} // namespace Pellix::Engine
