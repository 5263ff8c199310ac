/*
 * Keeps one open drag per finger from its down until its up or cancel, and judges it by its end
 * points and duration alone; the path between does not count.
 */
#include "platform/input/SlideRecogniser.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {

SlideDirection SlideRecogniser::Classify(Vec2 from, Vec2 to, double seconds, float screenHeight) {
    const Vec2 d = to - from;
    // Screen y grows upwards: a finger moving up the screen slides up.
    if (!(seconds >= 0 && seconds <= MAX_SECONDS)) return SlideDirection::None;
    // On a 960-pixel-high screen the finger must travel about 115 pixels vertically; 120 up with
    // 60 sideways still fails, as the ratio must exceed 2.
    if (std::fabs(d.y) < MIN_HEIGHT_SHARE * screenHeight || std::fabs(d.y) <= MIN_STEEPNESS * std::fabs(d.x)) {
        return SlideDirection::None;
    }
    return d.y > 0 ? SlideDirection::Up : SlideDirection::Down;
}

void SlideRecogniser::Down(int fingerId, Vec2 screenPoint, double time) {
    // Dropping any earlier drag first keeps one entry per finger, so Up can stop at the first
    // match.
    Cancel(fingerId);
    drags_.push_back({fingerId, screenPoint, time});
}

SlideRecogniser::Slide SlideRecogniser::Up(int fingerId, Vec2 screenPoint, double time, float screenHeight) {
    auto it = std::find_if(drags_.begin(), drags_.end(), [&](const Drag& d) { return d.finger == fingerId; });
    if (it == drags_.end()) return {};
    const Drag drag = *it;
    drags_.erase(it);
    return {Classify(drag.start, screenPoint, time - drag.began, screenHeight), drag.start};
}

void SlideRecogniser::Cancel(int fingerId) {
    drags_.erase(std::remove_if(drags_.begin(), drags_.end(), [&](const Drag& d) { return d.finger == fingerId; }),
                 drags_.end());
}

} // namespace Pellix::Engine
