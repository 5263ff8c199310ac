// Clearer shapes: a sign over each obstacle that tells it by shape as well as by colour. Its glyph
// is the action that answers the obstacle (an up chevron for Jump, a cross for Attack, a ring
// for Defend), and its plate's outline tells the kinds of one action apart (a disc, a square, a
// diamond). Black on white, so it reads the same in any colour vision. Built with every obstacle;
// shown only while the player's setting is on (read each time the obstacle comes into play) and
// while the obstacle is still a threat (its collider on: a broken one loses its sign).
#pragma once

#include "character/CharacterAction.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Pellix::Engine {
class Collider;
class GameObject;
class Transform;
}

namespace Pellix::CharacterSystem {

enum class MarkPlate { Disc, Square, Diamond };

class ShapeMark final : public Engine::Component {
public:
    static constexpr float HEIGHT = 1.85f;     // the sign's centre above its parent, world units
    static constexpr float SIZE = 1.05f;       // the plate's width
    static constexpr float TILT = -55.0f;      // degrees about x: the plate faces the run camera
                                               // (held in the world, whichever way the body turns)

    // Builds the sign as a child of parent (the obstacle's whole model, so it goes when that does).
    static ShapeMark* Attach(Engine::Transform& parent, Engine::Collider* threat, CharacterAction action, MarkPlate plate,
                             float height = HEIGHT);

    // Whether the player's setting asks for the signs now (false without a game store).
    static bool Wanted();

    CharacterAction Action() const { return action; }
    MarkPlate Plate() const { return plate; }
    // The sign's drawn parts (hidden while the setting is off).
    Engine::GameObject* Sign() const { return sign.Get(); }
    // Reads the setting again (as coming into play does).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    void Show();

    Engine::Weak<Engine::GameObject> sign;
    Engine::Weak<Engine::Collider> threat;
    bool wanted = false;
    CharacterAction action = CharacterAction::None;
    MarkPlate plate = MarkPlate::Disc;
};

} // namespace Pellix::CharacterSystem
