#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Pellix::CharacterSystem {

// The character's sounds, through GameSounds (the service root's audio manager).
class CharacterAudioController final : public Engine::Component {
public:
    // Editor values: names in the sound library.
    std::string footSteps = "footsteps";         // random set
    std::string attack = "kick";                 // random set
    std::string jumpStart = "jump_start";        // clip
    std::string jumpGrounded = "jump_grounded";  // clip

    void PlayFootStep(); // volume 0.4
    void Attack();       // volume 1
    void StartJump();    // volume 1
    void JumpGrounded(); // volume 1
};

} // namespace Pellix::CharacterSystem
