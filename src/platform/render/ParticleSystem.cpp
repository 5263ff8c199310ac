/*
 * Play throws a burst of particles out from the object's position. LateUpdate then ages and moves
 * them until the duration has passed, when playback ends. Enabled systems sit in one shared list,
 * which All returns.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Pellix::Engine {
namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> all;
    return all;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems(); }

void ParticleSystem::OnEnable() { Systems().push_back(this); }

void ParticleSystem::OnDisable() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void ParticleSystem::Play() {
    particles_.clear();
    particles_.reserve(static_cast<size_t>(std::max(burstCount, 0)));
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < burstCount; ++i) {
        const float angle = PresentationRandom::Range(0.0f, 2.0f * Mathf::PI);
        const float up = PresentationRandom::Range(0.2f, 1.0f);
        Particle p;
        p.position = origin;
        // up is at least 0.2, so the vector has a length to normalise and points into the upper
        // half.
        p.velocity = Vec3{std::cos(angle), up, std::sin(angle)}.Normalized() * (startSpeed * PresentationRandom::Range(0.6f, 1.0f));
        p.life = duration * PresentationRandom::Range(0.6f, 1.0f);
        p.size = startSize * PresentationRandom::Range(0.7f, 1.3f);
        particles_.push_back(p);
    }
    elapsed_ = 0;
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::LateUpdate() {
    if (!playing_) return;
    const float dt = Time::DeltaTime();
    elapsed_ += dt;
    for (Particle& p : particles_) {
        // Age is only counted here: a particle past its life stays in the list and keeps moving
        // until Stop clears it.
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    if (elapsed_ >= duration) {
        // Ended first, so playback is already over when the object goes inactive.
        Stop();
        if (deactivateOnEnd) GetGameObject().SetActive(false);
    }
}

} // namespace Pellix::Engine
