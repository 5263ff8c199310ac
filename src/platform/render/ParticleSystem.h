#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <vector>

namespace Pellix::Engine {

// A burst of small particles (dust, sparkle). Simulated in game time in LateUpdate, headless too,
// so a finished burst can deactivate its object exactly as in the window.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
        float size = 0.1f;
    };

    int burstCount = 12;           // particles per Play
    float duration = 0.6f;         // seconds of game time until playback ends
    float startSpeed = 1.5f;       // world units per second, random direction in the upper half
    float startSize = 0.12f;       // world units
    float gravity = -2.0f;         // world units per second squared along y
    Color color{0.85f, 0.8f, 0.7f, 0.8f};
    bool deactivateOnEnd = false;  // the object deactivates itself when playback ends

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    static const std::vector<ParticleSystem*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    bool playing_ = false;
};

} // namespace Pellix::Engine
