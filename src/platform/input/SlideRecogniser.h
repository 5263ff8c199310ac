// Turns a finger's drag into a vertical slide. One recogniser serves every source of touches (the
// window, the browser, input scripts): the engine input feeds it each finger's down, up and cancel
// with the moment it happened, so a recorded or scripted drag slides exactly as the live one did.
#pragma once

#include "platform/input/Input.h"

#include <vector>

namespace Pellix::Engine {

class SlideRecogniser {
public:
    // A drag is a slide when the finger covers at least this share of the screen height between
    // going down and up, ...
    static constexpr float MIN_HEIGHT_SHARE = 0.12f;
    // ... within this many host seconds, ...
    static constexpr double MAX_SECONDS = 0.6;
    // ... and its vertical travel is more than this many times its sideways travel.
    static constexpr float MIN_STEEPNESS = 2.0f;

    struct Slide {
        SlideDirection direction = SlideDirection::None; // None: the drag was no slide
        Vec2 start;                                      // where the finger went down, screen pixels
    };

    // A finger went down at `time` (host seconds); a finger already down starts over.
    void Down(int fingerId, Vec2 screenPoint, double time);
    // The finger went up: the slide its drag made, if any. `screenHeight` in pixels. A finger
    // that was not down makes none.
    Slide Up(int fingerId, Vec2 screenPoint, double time, float screenHeight);
    // The touch was lost (the app left): its drag makes no slide.
    void Cancel(int fingerId);
    void Reset() { drags_.clear(); }

    // The pure rule: the slide a drag from `from` to `to` over `seconds` makes.
    static SlideDirection Classify(Vec2 from, Vec2 to, double seconds, float screenHeight);

private:
    struct Drag {
        int finger;
        Vec2 start;
        double began;
    };
    std::vector<Drag> drags_;
};

} // namespace Pellix::Engine
