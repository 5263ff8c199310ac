/*
 * Carries pooled coins, gems and ghosts toward the character and counts a coin or gem when the
 * player touches it. A touch runs Count and then the collect hook, whose callback ends in
 * ReturnToPool; a snag that is missed gets there from Update instead. Coins and gems clear their
 * pick-up state on that way out, so they leave ready for the next flight. Awake must have wired
 * the hooks before a pick-up can be animated.
 */
#include "character/Snages.h"

#include "character/RunLink.h"
#include "character/CoinGraphics.h"
#include "character/GemGraphics.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "bridge/Platform.h"

namespace Pellix::Snages {

void BaseSnage::Init(Platforms::Platform* platform, float xFactor) {
    const CharacterSystem::IRunLink& link = CharacterSystem::RunLink::Current();
    const Engine::Vec3 p = platform ? platform->GetTransform().Position() : Engine::Vec3{};
    // With spawnOffset.x 0, a MoveOffset of 2 and an xFactor of -1, the snag starts at x = -2.
    // Without a platform, y and z are the bare offsets.
    GetTransform().SetPosition({spawnOffset.x + link.MoveOffset() * xFactor, p.y + spawnOffset.y, p.z + spawnOffset.z});
}

void BaseSnage::Update() {
    const CharacterSystem::IRunLink& link = CharacterSystem::RunLink::Current();
    Engine::Transform& t = GetTransform();
    // The step follows the snag's own z axis, so its rotation steers it, while the recycling test
    // below reads world z. At speed 10 a frame of 0.02 s moves it 0.2 units.
    t.Translate(t.TransformDirection({0, 0, -link.Speed() * Engine::Time::DeltaTime()}));
    if (t.Position().z <= link.DestroyOffset()) ReturnToPool();
}

void CollectableSnage::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag("Player") || collected) return;
    // Set before anything else: the snag stays active during the collect animation, and another
    // touch then must not count again.
    collected = true;
    Count();
    if (!graphics.collect) {
        ReturnToPool();
        return;
    }
    // Small enough to be held without an allocation; the hooks' graphics live on this snag.
    const unsigned flight = use;
    // Update can return the snag while the animation still plays. If the pick-up was made at use
    // 4, that return raises it to 5, and the late callback, still holding 4, leaves the next
    // flight alone.
    graphics.collect([this, flight] {
        if (use == flight && GetGameObject().ActiveSelf()) ReturnToPool();
    });
}

namespace {

// The snag's model: its first child (the template builds it first).
Engine::GameObject* ModelOf(Engine::Component& snage) {
    const auto& children = snage.GetTransform().Children();
    return children.empty() ? nullptr : &children.front()->GetGameObject();
}

// Wires the hooks to a graphics component G (Init, ReSet, Collect); the snag's idle animator, if
// any, pauses during the collect animation and resumes at the reset.
template <typename G>
void Wire(SnageGraphics& hooks, G* look, Engine::Animator* idle, bool withInit) {
    // The hooks hold weak references, so a graphics component or animator destroyed before the
    // snag is skipped rather than called.
    const Engine::Weak<G> g = look;
    const Engine::Weak<Engine::Animator> animator = idle;
    if (withInit) hooks.init = [g] {
        if (G* l = g.Get()) l->Init();
    };
    hooks.reset = [g, animator] {
        if (G* l = g.Get()) l->ReSet();
        if (Engine::Animator* a = animator.Get()) a->SetEnabled(true);
    };
    hooks.collect = [g, animator](std::function<void()> done) {
        G* l = g.Get();
        if (!l) {
            // With the graphics gone no animation will ever finish, so the callback runs at once
            // and the snag still goes back.
            if (done) done();
            return;
        }
        if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
        l->Collect(std::move(done));
    };
}

} // namespace

void CollectableSnage::ResetCollectable() {
    collected = false;
    // Raised before the reset hook runs, so a collect callback fired from inside that hook is
    // already out of date.
    ++use;
    if (graphics.reset) graphics.reset();
}

void FlyCoin::Init(Platforms::Platform* platform, float xFactor) {
    BaseSnage::Init(platform, xFactor);
    if (graphics.init) graphics.init();
}

void FlyCoin::Awake() {
    Engine::GameObject& self = GetGameObject();
    PlatformContent::CoinGraphics* look = self.GetComponentInChildren<PlatformContent::CoinGraphics>(true);
    if (!look) {
        look = self.AddComponent<PlatformContent::CoinGraphics>();
        look->coin = ModelOf(*this);
    }
    coinGraphics = look;
    Wire(graphics, look, self.GetComponent<Engine::Animator>(), true);
}

void FlyCoin::ReturnToPool() {
    ResetCollectable();
    // Hidden before the event is raised: a listener that puts the coin straight back into play
    // would otherwise see it switched off again.
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}
void FlyCoin::Count() { CharacterSystem::RunLink::Current().AddCoins(1); }

void FlyGem::Awake() {
    Engine::GameObject& self = GetGameObject();
    PlatformContent::GemGraphics* look = self.GetComponentInChildren<PlatformContent::GemGraphics>(true);
    if (!look) {
        look = self.AddComponent<PlatformContent::GemGraphics>();
        look->gemGraphics = ModelOf(*this);
        look->container = look->gemGraphics;
    }
    gemGraphics = look;
    // Placing a flying gem leaves its graphics alone: no init hook.
    Wire(graphics, look, self.GetComponent<Engine::Animator>(), false);
}

void FlyGem::ReturnToPool() {
    ResetCollectable();
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}
void FlyGem::Count() { CharacterSystem::RunLink::Current().AddGems(1); }

// A ghost keeps no pick-up state, so there is nothing to reset before it is hidden.
void Ghost::ReturnToPool() {
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}

} // namespace Pellix::Snages
