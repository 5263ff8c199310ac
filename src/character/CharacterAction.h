// The running character and what it meets: its movement, actions, animation and sounds, the
// obstacles on the special platforms, and the flying snags over the bridge.
#pragma once

#include <cstdint>

namespace Pellix::CharacterSystem {

// What the action button asks of the character.
enum class CharacterAction : int32_t {
    None = 0,
    Jump = 1,   // over a gap or a falling platform
    Attack = 2, // kick forward
    Defend = 3, // raise the guard for a while
};

// The character's vertical state.
enum class JumpState : int32_t {
    Stable = 0,     // on the ground, or about to be snapped to it
    JumpUp = 1,     // first half of a jump
    JumpDown = 2,   // second half of a jump
    PreFalling = 3, // the ground vanished under a standing character; still recoverable
    Falling = 4,    // at or below the falling height; the fall is final
};

} // namespace Pellix::CharacterSystem
