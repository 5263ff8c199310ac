/*
 * Plays the character's sounds by library name, with footsteps and kicks drawn from random sets
 * and footsteps quieter than the rest.
 */
#include "character/CharacterAudioController.h"

#include "character/GameSounds.h"

namespace Pellix::CharacterSystem {

void CharacterAudioController::PlayFootStep() { GameSounds::PlayRandom(footSteps, 0.4f); }
void CharacterAudioController::Attack() { GameSounds::PlayRandom(attack, 1.0f); }
void CharacterAudioController::StartJump() { GameSounds::Play(jumpStart, 1.0f); }
void CharacterAudioController::JumpGrounded() { GameSounds::Play(jumpGrounded, 1.0f); }

} // namespace Pellix::CharacterSystem
