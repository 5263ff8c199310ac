#include "character/Stone.h"

#include "character/Character.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"
#include "character/Shadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/routines/TaskManager.h"

#include <algorithm>
#include <vector>

namespace Pellix::Specials {

namespace {
// The stones in play, for the tear-down. Short: one or two at a time.
std::vector<Engine::Weak<Stone>>& Live() {
    static std::vector<Engine::Weak<Stone>> live;
    return live;
}
} // namespace

void Stone::FirstActivation() {
    if (activated) return;
    activated = true;
    shadowCaster = GetGameObject().GetComponent<ShadowCaster>();
    destroyer = std::make_unique<Destroyer>(destroyTransfrom.Get(), velocityTransfrom.Get(), Engine::Vec2{5, 8});
    if (CharacterSystem::Character* c = CharacterSystem::RunLink::Current().GetCharacter()) characterTransform = &c->GetGameObject();
    Track(*this);
}

void Stone::Track(Stone& stone) {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [](const Engine::Weak<Stone>& s) { return s.Gone(); }), live.end());
    for (const auto& s : live)
        if (s.Get() == &stone) return;
    live.emplace_back(&stone);
}

void Stone::Update() {
    FirstActivation();
    // A broken stone stops rolling and skips the recycling check; the timer started in Break
    // removes it instead.
    if (destroyer->IsDestroyed()) return;
    const CharacterSystem::IRunLink& link = CharacterSystem::RunLink::Current();
    const float dt = Engine::Time::DeltaTime();
    // With a platform speed of 8 and the default 2, v is 10: at a dt of 0.02 the stone moves 0.2
    // along z and closes a fifth of the sideways gap.
    const float v = link.Speed() + speed;
    Engine::Vec3 p = GetTransform().Position();
    if (const Engine::GameObject* c = characterTransform.Get())
        p.x = Engine::Mathf::Lerp(p.x, c->GetTransform().Position().x, v * dt);
    p.z -= v * dt;
    GetTransform().SetPosition(p);
    // Past the recycling line nobody can meet it any more.
    if (p.z <= link.DestroyOffset() && !DestroyPending()) Engine::GameObject::Destroy(&GetGameObject());
}

void Stone::Break() {
    FirstActivation();
    if (broken) return;
    broken = true;
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(false);
    destroyer->Break();
    CharacterSystem::GameSounds::Play(destroyAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
    if (ShadowCaster* s = shadowCaster.Get()) s->SetShow(false);
    Engine::Weak<Engine::GameObject> self(&GetGameObject());
    Tasks::TaskManager::StartTask(Tasks::GameTimerTask(unactiveTime, [self] {
        if (Engine::GameObject* o = self.Get()) Engine::GameObject::Destroy(o);
    }));
}

void Stone::Repair() {
    FirstActivation();
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    destroyer->Repair();
    broken = false;
}

void Stone::OnDestroy() {
    // A stone that leaves unbroken (rolled past the character, jumped over, or swept at the
    // tear-down) takes its Defend off the queue, so the next obstacle's action comes up.
    if (!broken) CharacterSystem::RunLink::Current().RemoveActionOf(&GetGameObject());
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Engine::Weak<Stone>& s) { return s.Gone() || s.Get() == this; }),
               live.end());
}

void Stone::DestroyUnbroken() {
    auto& live = Live();
    for (auto& s : live) {
        Stone* stone = s.Get();
        if (!stone) continue;
        // A stone still hidden may never have woken, and then its OnDestroy does not run.
        if (!stone->broken) CharacterSystem::RunLink::Current().RemoveActionOf(&stone->GetGameObject());
        Engine::GameObject::Destroy(&stone->GetGameObject());
    }
    live.clear();
}

} // namespace Pellix::Specials
