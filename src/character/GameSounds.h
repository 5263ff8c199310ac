#pragma once

#include <functional>
#include <string>

namespace Pellix::CharacterSystem {

// Where the character's and the obstacles' sounds go: by default the service root's audio manager
// (clips and random sets by name from its sound library; nothing when the root does not exist, as
// in unit tests). A test may install a listener instead. Names are kept by the callers as members,
// so playing allocates nothing. Main thread only.
class GameSounds {
public:
    using Sink = std::function<void(const std::string& name, float volume)>;
    // One named clip at volume (0..1). An empty name plays nothing.
    static void Play(const std::string& clip, float volume = 1.0f);
    // One clip of a named random set at volume; the set's cycle is shared by every caller.
    static void PlayRandom(const std::string& set, float volume = 1.0f);
    // Replaces the default destination (an empty sink restores it). Random sets reach the sink
    // as "set:<name>".
    static void SetSink(Sink sink);
};

} // namespace Pellix::CharacterSystem
