#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Pellix::Specials {

// Receivers of the golem's and the skeleton's clip events ("FootStep", "Attack") on the animator
// of the same object.
class GolemAnimation final : public Engine::Component {
public:
    std::string footSteps = "footsteps"; // editor: random set
    void FootStep();                     // volume 1

protected:
    void Start() override;

private:
    Engine::Connection connection;
};

class SkeletonAnimation final : public Engine::Component {
public:
    std::string attackSounds = "kick"; // editor: random set
    void Attack();                     // volume 1

protected:
    void Start() override;

private:
    Engine::Connection connection;
};

} // namespace Pellix::Specials
