// The pacing interval between adverts, on the game clock.
#pragma once

#include <functional>

namespace Pellix::Ads {

class AdTimer {
public:
    // clock: the game clock in seconds. Starts one interval in the past, so the first advert may
    // show at once.
    AdTimer(float adTimeout, std::function<double()> clock)
        : adTimeout(adTimeout), clock(std::move(clock)), lastTime(-static_cast<double>(adTimeout)) {}

    // The interval since the last advert has passed.
    bool IsStrucked() const { return clock() >= lastTime + adTimeout; }
    // An advert was shown now.
    void StartCountdown() { lastTime = clock(); }

private:
    float adTimeout;
    std::function<double()> clock;
    double lastTime;
};

} // namespace Pellix::Ads
