#pragma once

#include "character/IBreakeable.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

#include <memory>
#include <vector>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Specials {

// Breaks a model into its physical pieces (every object below the root that has a rigid body is
// thrown away from the velocity point) and puts them back. A plain object owned by its obstacle.
class Destroyer final : public IBreakeable {
public:
    // root: the model of loose pieces; velocityPoint: centre of the blast; destroyPower: minimum
    // and maximum impulse per piece. Collects the root and everything below it, in hierarchy
    // order, and remembers their places.
    Destroyer(Engine::GameObject* root, Engine::GameObject* velocityPoint, Engine::Vec2 destroyPower);

    // Each piece's local position and world rotation, and its rigid body (if any).
    void RememberPosition();
    // Physics on for every piece with a body, an impulse of random power away from the velocity
    // point as force and as torque.
    void Break() override;
    // Pieces kinematic, still, back in their remembered places. Nothing when not broken.
    void Repair() override;
    bool IsDestroyed() const { return isDestroyed; }

private:
    std::vector<Engine::Weak<Engine::GameObject>> childTransforms;
    std::vector<Engine::Vec3> childPositions;
    std::vector<Engine::Quat> childRotation;
    std::vector<Engine::Weak<Engine::Rigidbody>> rbs;
    Engine::Weak<Engine::GameObject> velPoint;
    Engine::Vec2 destroyPower;
    bool isDestroyed = false;
};

// Copies the pose of the animated bones onto the loose pieces, index for index (world values).
void CopyPose(const std::vector<Engine::Weak<Engine::GameObject>>& from,
              const std::vector<Engine::Weak<Engine::GameObject>>& to);

// Swaps a whole model for its loose pieces in the same pose and throws them; makes the destroyer
// of the pieces on first use.
void ShatterModel(Engine::GameObject* whole, Engine::GameObject* pieces,
                  const std::vector<Engine::Weak<Engine::GameObject>>& wholeBones,
                  const std::vector<Engine::Weak<Engine::GameObject>>& pieceBones, Engine::GameObject* velocityPoint,
                  std::unique_ptr<Destroyer>& destroyer);

// Gathers the pieces back and shows the whole model again.
void RestoreModel(Engine::GameObject* whole, Engine::GameObject* pieces, Destroyer* destroyer);

} // namespace Pellix::Specials
