#include "app/RandomSounds.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ArrayExtensions.h"

#include <utility>

namespace Pellix::Utils {

RandomSounds::Clip RandomSounds::GetRandom() {
    if (clips.empty()) {
        Engine::Log::Error("RandomSounds", "a sound set without clips was asked for a clip");
        return nullptr;
    }
    const int count = static_cast<int>(clips.size());
    if (counter == 0) {
        Extensions::ArrayExtensions::Shuffle<Engine::PresentationRandom>(clips);
        // The shuffle may put last cycle's final clip first: move it away so it never plays twice
        // in a row.
        if (!canRepeat && count >= 2 && clips[0] == lastClip) {
            std::swap(clips[0], clips[static_cast<size_t>(Engine::PresentationRandom::Range(1, count))]);
        }
    }
    lastClip = clips[static_cast<size_t>(counter)];
    counter = (counter + 1) % count;
    return lastClip;
}

} // namespace Pellix::Utils
