/*
 * Builds a sign from flat unlit primitives, a plate with a glyph chosen by the action, and
 * switches it on and off. Attach assembles the parts and links the threat collider; Apply reads
 * the setting into wanted, and LateUpdate repeats Show so the sign follows the collider's state. A
 * changed setting takes effect only when Apply is called again.
 */
#include "character/ShapeMark.h"

#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "store/GameStore.h"

namespace Pellix::CharacterSystem {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveMesh;
using Engine::Vec3;

const Color INK{0.07f, 0.07f, 0.08f, 1};
const Color FACE{0.97f, 0.97f, 0.95f, 1};

// One flat part of the sign: lying in the plate's plane (x across, z up the sign), lift along
// the plate's normal so later parts sit in front of earlier ones.
GameObject* Part(GameObject* sign, const char* name, PrimitiveMesh mesh, Color colour, Vec3 at, Vec3 size, float turn = 0) {
    GameObject* part = GameObject::Create(name, &sign->GetTransform());
    part->GetTransform().SetLocalPosition(at);
    part->GetTransform().SetLocalEulerAngles({0, turn, 0});
    part->GetTransform().SetLocalScale(size);
    Engine::Material material(colour);
    material.unlit = true;
    auto* renderer = part->AddComponent<Engine::MeshRenderer>(mesh, material);
    renderer->castShadows = false;
    return part;
}

void DrawPlate(GameObject* sign, MarkPlate plate, const char* name, Color colour, float size, float lift) {
    switch (plate) {
    case MarkPlate::Disc: Part(sign, name, PrimitiveMesh::Cylinder, colour, {0, lift, 0}, {size, 0.02f, size}); break;
    case MarkPlate::Square: Part(sign, name, PrimitiveMesh::Box, colour, {0, lift, 0}, {size * 0.86f, 0.02f, size * 0.86f}); break;
    // A square of side 0.74 turned by 45 degrees measures about 1.05 across its corners, close to
    // the disc's full size.
    case MarkPlate::Diamond: Part(sign, name, PrimitiveMesh::Box, colour, {0, lift, 0}, {size * 0.74f, 0.02f, size * 0.74f}, 45); break;
    }
}

void Glyph(GameObject* sign, CharacterAction action, float s) {
    const float lift = 0.05f, bar = 0.13f * s;
    switch (action) {
    case CharacterAction::Jump: // an up chevron
        // Each bar, 0.44 long and turned by 45 degrees, reaches about 0.156 sideways from its
        // centre, slightly more than the 0.13 offset, so the two meet in the middle.
        Part(sign, "GlyphLeft", PrimitiveMesh::Box, INK, {-0.13f * s, lift, -0.02f * s}, {0.44f * s, 0.02f, bar}, -45);
        Part(sign, "GlyphRight", PrimitiveMesh::Box, INK, {0.13f * s, lift, -0.02f * s}, {0.44f * s, 0.02f, bar}, 45);
        break;
    case CharacterAction::Attack: // a cross
        Part(sign, "GlyphA", PrimitiveMesh::Box, INK, {0, lift, 0}, {0.62f * s, 0.02f, bar}, 45);
        Part(sign, "GlyphB", PrimitiveMesh::Box, INK, {0, lift, 0}, {0.62f * s, 0.02f, bar}, -45);
        break;
    case CharacterAction::Defend: // a ring
        Part(sign, "GlyphRing", PrimitiveMesh::Cylinder, INK, {0, lift, 0}, {0.52f * s, 0.02f, 0.52f * s});
        // Not a real hole: a disc in the plate's colour lies 0.03 above the INK disc and covers
        // its middle.
        Part(sign, "GlyphHole", PrimitiveMesh::Cylinder, FACE, {0, lift + 0.03f, 0}, {0.27f * s, 0.02f, 0.27f * s});
        break;
    case CharacterAction::None: break;
    }
}
} // namespace

ShapeMark* ShapeMark::Attach(Engine::Transform& parent, Engine::Collider* threat, CharacterAction action, MarkPlate plate,
                             float height) {
    GameObject* root = GameObject::Create("ShapeMark", &parent);
    root->GetTransform().SetLocalPosition({0, height, 0});
    GameObject* sign = GameObject::Create("Sign", &root->GetTransform());
    sign->GetTransform().SetEulerAngles({TILT, 0, 0});
    DrawPlate(sign, plate, "Outline", INK, SIZE * 1.16f, 0);
    DrawPlate(sign, plate, "Face", FACE, SIZE, 0.025f);
    Glyph(sign, action, SIZE);
    auto* mark = root->AddComponent<ShapeMark>();
    mark->sign = sign;
    mark->threat = threat;
    mark->action = action;
    mark->plate = plate;
    // Comes last, since Show does nothing until sign is set and needs threat to decide.
    mark->Apply();
    return mark;
}

// Exists is tested first, so without a main object the answer is no and Instance is not called.
bool ShapeMark::Wanted() { return Global::Main::Exists() && Global::Main::Instance().Store().ClearShapes().Value(); }

void ShapeMark::Apply() {
    wanted = Wanted();
    Show();
}

void ShapeMark::LateUpdate() {
    Show();
    // Set again in world space each frame, so the sign keeps its tilt when the parent turns.
    if (GameObject* s = sign.Get(); s && s->ActiveSelf()) s->GetTransform().SetEulerAngles({TILT, 0, 0});
}

void ShapeMark::Show() {
    GameObject* s = sign.Get();
    if (!s) return;
    const Engine::Collider* c = threat.Get();
    const bool shown = wanted && (!c || c->Enabled());
    // Only the sign is switched, not the root that carries this component: an inactive root would
    // get no LateUpdate to bring the sign back.
    if (s->ActiveSelf() != shown) s->SetActive(shown);
}

} // namespace Pellix::CharacterSystem
