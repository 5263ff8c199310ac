/*
 * Plays landing dust from a growing list of effects, where an inactive object marks an effect as
 * free; Spawn takes the first free one or adds another.
 */
#include "run/DustPool.h"

#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Pellix::Game {

void DustPool::Spawn(Engine::Vec3 position) {
    Engine::ParticleSystem* dust = nullptr;
    for (auto& weak : dusts) {
        Engine::ParticleSystem* candidate = weak.Get();
        if (candidate && !candidate->GetGameObject().ActiveSelf()) {
            dust = candidate;
            break;
        }
    }
    if (!dust) {
        Engine::GameObject* object = Engine::Templates::Instantiate(dustTemplate, &GetTransform());
        dust = object->GetComponent<Engine::ParticleSystem>();
        if (!dust) {
            // Without deactivateOnEnd the object would stay active after playback, and the search
            // above would not pick it again.
            dust = object->AddComponent<Engine::ParticleSystem>();
            dust->deactivateOnEnd = true;
        }
        dusts.emplace_back(dust);
    }
    dust->GetGameObject().SetActive(true);
    dust->GetTransform().SetPosition(position);
    dust->Play();
}

} // namespace Pellix::Game
