#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace Pellix::Utils {

// Picks one of several variant clips without obvious repetition: every clip once per cycle, in
// a fresh order each cycle, and (unless CanRepeat) never the same clip twice in a row across
// cycles. A value type: its owner holds it by value, so its cycle lives with the owner.
// Draws from the presentation's random source (never the game's: a cycle carried over from
// the run before must not change what the next run lays); main thread only.
class RandomSounds {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    RandomSounds() = default;
    RandomSounds(std::vector<Clip> clips, bool canRepeat) : clips(std::move(clips)), canRepeat(canRepeat) {}

    // The next clip to play; nullptr (and one error line) for a set without clips.
    Clip GetRandom();

    bool CanRepeat() const { return canRepeat; }
    const std::vector<Clip>& Clips() const { return clips; }

private:
    std::vector<Clip> clips;
    bool canRepeat = false;
    int counter = 0; // position in the current cycle
    Clip lastClip;
};

} // namespace Pellix::Utils
