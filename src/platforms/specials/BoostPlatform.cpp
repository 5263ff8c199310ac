/*
 * Grants a boost through the run context on an IDEAL landing and raises the glow from a routine
 * that rewrites the material's emission colour. Spawn resets the flag and the glow, so a reused
 * platform starts dark again.
 */
#include "platforms/specials/BoostPlatform.h"

#include "character/GameSounds.h"
#include "content/RunContext.h"
#include "platform/render/MeshRenderer.h"

namespace Pellix::Platforms {

void BoostPlatform::SetGlow(float scale) {
    if (Engine::MeshRenderer* r = glowRenderer.Get()) {
        // Alpha is left unscaled. At the starting scale of -1 a red of 1 becomes -1.
        const Engine::Color c{emissionColor.r * scale, emissionColor.g * scale, emissionColor.b * scale, emissionColor.a};
        r->GetMaterial().SetColor("_EmissionColor", c);
    }
}

void BoostPlatform::Spawn() {
    activated = false;
    SetGlow(startEmissionScale);
    Platform::Spawn();
}

void BoostPlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    if (state != Game::STACK_STATE::IDEAL) return;
    Game::IRunContext& run = Game::RunContext::Current();
    if (boostType == Boosts::BOOST_TYPE::HEALTH && run.HasLife()) return;
    Activate();
}

void BoostPlatform::Activate() {
    activated = true;
    CharacterSystem::GameSounds::Play(activateAudio, 1.0f);
    StartRoutine(Glow());
    Game::RunContext::Current().ActivateBoost(boostType);
}

Engine::Routine BoostPlatform::Glow() {
    float e = startEmissionScale;
    // Going from -1 to 2 in steps of 0.1 takes about 30 steps of 0.05 s, roughly 1.5 s in all.
    while (e < endEmissionScale) {
        e += emissionDelta;
        SetGlow(e);
        co_await Engine::WaitForSeconds{glowStep};
    }
}

} // namespace Pellix::Platforms
