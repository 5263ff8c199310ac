/*
 * Ends the run on the player's first contact with the trigger volume, and uses reached to ignore
 * further contacts until Init places the finish again.
 */
#include "content/Finish.h"

#include "character/GameSounds.h"
#include "content/RunContext.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace Pellix::PlatformContent {

void Finish::Init(Platforms::Platform* platform) {
    BasePlatformContent::Init(platform);
    reached = false;
}

void Finish::ReturnToPool() {
    if (!InPlay()) return;
    BasePlatformContent::ReturnToPool();
    OnReturn.Invoke(this);
}

void Finish::OnTriggerEnter(Engine::Collider& other) {
    if (reached || !InPlay() || !other.CompareTag("Player")) return;
    // Set before the calls below, so a further contact raised while they run does nothing.
    reached = true;
    Game::IRunContext& run = Game::RunContext::Current();
    // The run is over before the victory animation starts.
    run.OnFinish();
    run.CharacterVictory();
    for (auto& weak : burst) {
        if (Engine::ParticleSystem* particles = weak.Get()) particles->Play();
    }
    CharacterSystem::GameSounds::Play(yahooAudio, 1.0f);
}

} // namespace Pellix::PlatformContent
