/*
 * Falls apart on landing unless the Repair rune acts. BreakApart queues a Jump, swaps the solid
 * collider for the action-off volume and breaks the pieces; Spawn and ReturnToPool undo this
 * between uses.
 */
#include "platforms/specials/FakePlatform.h"

#include "character/Destroyer.h"
#include "character/GameSounds.h"
#include "content/RunContext.h"
#include "platform/physics/Collider.h"

namespace Pellix::Platforms {

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

void FakePlatform::EnsureDestroyer() {
    // Created at most once and kept across reuses. Without a destroyPlatform there is no
    // destroyer: Broken stays false, yet BreakApart still turns the collider off.
    if (destroyer || !destroyPlatform) return;
    destroyer = std::make_unique<Specials::Destroyer>(destroyPlatform.Get(), destroyVec.Get(), Engine::Vec2{2, 3.5f});
}

bool FakePlatform::Broken() const { return destroyer && destroyer->IsDestroyed(); }

void FakePlatform::Spawn() {
    EnsureDestroyer();
    // BreakApart disables this collider and ReturnToPool does not restore it, so a reused platform
    // becomes solid again here.
    if (Engine::Collider* c = platformCollider.Get()) c->SetEnabled(true);
    if (Engine::Collider* c = actionOffVolume.Get()) c->SetEnabled(false);
    Platform::Spawn();
}

void FakePlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    Game::IRunContext& run = Game::RunContext::Current();
    // Leaving here keeps the platform solid and queues no Jump.
    if (Game::RuneActs(run, Runes::RUNE_TYPE::Repair, state == Game::STACK_STATE::IDEAL)) return;
    BreakApart();
}

void FakePlatform::BreakApart() {
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Jump, &GetGameObject());
    if (Engine::Collider* c = platformCollider.Get()) c->SetEnabled(false);
    if (Engine::Collider* c = actionOffVolume.Get()) c->SetEnabled(true);
    EnsureDestroyer();
    if (destroyer) {
        destroyer->RememberPosition();
        destroyer->Break();
    }
    CharacterSystem::GameSounds::Play(destroyAudio, 1.0f);
}

void FakePlatform::ReturnToPool() {
    // Repaired before the base class takes the platform back, so it is not returned in pieces.
    if (destroyer) destroyer->Repair();
    if (Engine::Collider* c = actionOffVolume.Get()) c->SetEnabled(false);
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms
