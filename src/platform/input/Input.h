// Engine input: touches (the mouse acts as one finger), keys pressed this frame, vertical
// slides, and the hook that answers whether a point is over an interface element.
// The host (window or script player) queues events; the runtime applies them at the start of
// each frame, so a whole frame sees one consistent state. Every touch event carries the moment
// it happened, so the game can judge a tap at that moment rather than at the frame that reads
// it; drags become slides through the one SlideRecogniser, whoever gave the touches.
#pragma once

#include "platform/math/Math.h"

#include <string_view>
#include <vector>

namespace Pellix::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // Host seconds on Time::RealTime's clock of the event that gave this phase (for Began: when
    // the finger went down). At most this frame's start; earlier by up to a frame (or more for an
    // event held back a frame).
    double time = 0;
};

// Escape first and W last: code that visits every key counts from Escape to W.
enum class KeyCode { None, Escape, Space, Return, Backspace, F11, Up, Down, Left, Right, A, D, L, P, R, S, W };

enum class SlideDirection { None, Up, Down };

class Screen {
public:
    static int Width() { return width_; }   // pixels; = 540 headless
    static int Height() { return height_; } // pixels; = 960 headless
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

class Input {
public:
    // --- what the game reads during a frame ---
    static int TouchCount();
    static const Touch& GetTouch(int index);
    // False for a key claimed by an owner (below) or consumed this frame.
    static bool GetKeyDown(KeyCode key);
    static SlideDirection Slide();
    // For a slide made by a drag: the finger and where it went down (screen pixels); -1 and (0, 0)
    // for a slide given as such (the wheel, a key, a script's "slide").
    static int SlideFinger();
    static Vec2 SlideStart();
    // True when the screen point (pixels, bottom-left origin) is over an interface element that
    // takes touches. False until an interface hook is installed.
    static bool IsPointerOverUI(Vec2 screenPoint);

    // A full-screen layer (an advert) takes a key from everything below it: while claimed,
    // GetKeyDown answers false for it whatever the order in which components read input, and the
    // owner reads it with ConsumeKeyDown. Releasing a claim keeps a press of the current frame
    // hidden until the frame ends, so a key that closed the layer does not also reach the game.
    static void ClaimKey(KeyCode key, const void* owner);
    static void ReleaseKey(KeyCode key, const void* owner);
    // True when the key was pressed this frame, not consumed yet and free or claimed by owner;
    // then consumes it: GetKeyDown answers false for it for the rest of the frame.
    static bool ConsumeKeyDown(KeyCode key, const void* owner = nullptr);

    // --- host side ---
    // `time`: when it happened, host seconds on Time::RealTime's clock (between frames that clock
    // reads the coming frame's start); without it, now. A finger's down and up also feed the slide
    // recogniser: a drag that is a slide queues that slide after the up.
    static void PointerDown(int fingerId, Vec2 screenPoint, double time);
    static void PointerMove(int fingerId, Vec2 screenPoint, double time);
    static void PointerUp(int fingerId, Vec2 screenPoint, double time);
    static void PointerDown(int fingerId, Vec2 screenPoint);
    static void PointerMove(int fingerId, Vec2 screenPoint);
    static void PointerUp(int fingerId, Vec2 screenPoint);
    static void PointerCancel(int fingerId);
    static void KeyPress(KeyCode key);
    static void SlideGesture(SlideDirection direction);
    using OverUIHook = bool (*)(Vec2 screenPoint, void* context);
    static void SetOverUIHook(OverUIHook hook, void* context);

    // Runtime: applies queued events for the new frame. A finger that went down and up between
    // two frames is seen as Began in one frame and Ended in the next, so no tap is lost.
    static void BeginFrame();
    // Forgets every touch, key and queued event (a new runtime).
    static void Reset();

    static KeyCode ParseKey(std::string_view name); // "Escape", "W", ... ; KeyCode::None if unknown
};

} // namespace Pellix::Engine
