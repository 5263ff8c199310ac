/*
 * Builds the character, the obstacles, the flying snags and the shadow from JSON template data.
 * RegisterCharacterTemplates ties each template name to a builder, which wraps its data in a
 * ConfigNode, creates a root object, adds the components and then fills in the references between
 * them. All but the shadow also get a trigger collider and a visible model grown by BuildParts.
 * References come after creation because they point at objects and components made earlier in the
 * same builder. The tags and layers set here decide what the character's contact and kick tests
 * can find.
 */
#include "character/CharacterTemplates.h"

#include "character/Character.h"
#include "character/CharacterAnimation.h"
#include "character/CharacterAudioController.h"
#include "character/CharacterMovement.h"
#include "character/Gates.h"
#include "character/Golem.h"
#include "character/Jumper.h"
#include "character/ObstacleAnimation.h"
#include "character/Shadow.h"
#include "character/ShapeMark.h"
#include "character/Skeleton.h"
#include "character/Snages.h"
#include "character/Stone.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace Pellix::CharacterSystem {

using Engine::ConfigNode;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vec3;

namespace {

Vec3 ReadVec3(const ConfigNode& node) {
    if (node.Size() != 3) node.Fail("expected [x, y, z]");
    return {node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()};
}
// Only a missing key takes the fallback; a key that is present but malformed still fails.
Vec3 Vec3Or(const ConfigNode& node, const char* key, Vec3 fallback) { return node.Has(key) ? ReadVec3(node[key]) : fallback; }

// Names match exactly, so "Box" is refused.
Engine::PrimitiveMesh ReadMesh(const ConfigNode& node) {
    const std::string m = node.AsString();
    if (m == "box") return Engine::PrimitiveMesh::Box;
    if (m == "sphere") return Engine::PrimitiveMesh::Sphere;
    if (m == "cylinder") return Engine::PrimitiveMesh::Cylinder;
    if (m == "octahedron") return Engine::PrimitiveMesh::Octahedron;
    if (m == "quad") return Engine::PrimitiveMesh::Quad;
    if (m == "prism") return Engine::PrimitiveMesh::Prism;
    if (m == "cone") return Engine::PrimitiveMesh::Cone;
    node.Fail("unknown mesh '" + m + "'");
}

Engine::Color ReadColor(const ConfigNode& node) {
    Engine::Color c;
    if (!Engine::Color::FromHex(node.AsString().c_str(), c)) node.Fail("expected a colour \"#RRGGBB\"");
    return c;
}

// Null data is refused here with the file's name, before a builder creates its first object.
ConfigNode Root(const std::string& name, const nlohmann::json& data) {
    if (data.is_null()) throw Engine::ConfigError("Templates/" + name + ".json", "$", "template data missing");
    return ConfigNode(data, "Templates/" + name + ".json", "$");
}

// The object tree's descendants (not the root), in hierarchy order.
void Descendants(GameObject* root, std::vector<Engine::Weak<GameObject>>& out) {
    // Each child comes just before its own subtree: a root holding A (with a1) and B gives A, a1,
    // B. Two trees of the same shape therefore give matching indexes, which the twin models use.
    for (Transform* child : root->GetTransform().Children()) {
        out.emplace_back(&child->GetGameObject());
        Descendants(&child->GetGameObject(), out);
    }
}

// A trigger box reports contacts and can be hit by the kick probe, while the ground probe skips
// it, so no such box can serve as a floor.
Engine::BoxCollider* AddBox(GameObject* object, const ConfigNode& node) {
    auto* box = object->AddComponent<Engine::BoxCollider>(ReadVec3(node["center"]), ReadVec3(node["size"]));
    box->SetIsTrigger(true);
    return box;
}

Engine::Animator* AddAnimator(GameObject* object, const ConfigNode& root) {
    return object->AddComponent<Engine::Animator>(Engine::AnimatorController::Load(root.String("animator")));
}

// The tag makes Character::OnTriggerEnter react to the object, and the layer lets the kick probe
// hit it. A "layer" in the data must match the character's "obstacleLayer", or kicks pass through
// while contact still counts.
GameObject* MakeObstacleRoot(const std::string& name, Transform* parent, const ConfigNode& root) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag("Obstacles");
    object->SetLayer(root.Int("layer", OBSTACLES_LAYER));
    return object;
}

// The root holds the collider, movement, audio and Character; the model below it holds the
// animator and CharacterAnimation. That split matters: InitManager looks for movement and audio on
// the root, and CharacterAnimation looks for its animator on its own object.
GameObject* BuildCharacter(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Character", data);
    GameObject* object = GameObject::Create("Character", parent);
    object->SetTag("Player");
    const int layer = root.Int("layer", PLAYER_LAYER);
    object->SetLayer(layer);
    AddBox(object, root["collider"]);

    GameObject* model = BuildParts(root["model"], &object->GetTransform());
    // This point's local height counts twice in CharacterMovement: it is where the ground ray
    // starts and the distance at which a descending jump counts as landed.
    GameObject* checker = GameObject::Create("GroundChecker", &object->GetTransform());
    checker->GetTransform().SetLocalPosition(ReadVec3(root["groundChecker"]));
    GameObject* probe = GameObject::Create("RaycastPoint", &object->GetTransform());
    probe->GetTransform().SetLocalPosition(ReadVec3(root["raycastPoint"]));

    AddAnimator(model, root);
    auto* animation = model->AddComponent<CharacterAnimation>();
    object->AddComponent<CharacterAudioController>();
    auto* movement = object->AddComponent<CharacterMovement>();
    auto* character = object->AddComponent<Character>();

    const int obstacles = root.Int("obstacleLayer", OBSTACLES_LAYER);
    character->animation = animation;
    character->raycastTransform = probe;
    character->attackLayer = Engine::Physics::LayerBit(obstacles);
    character->attackDistance = root.Float("attackDistance", 3.0f);
    character->defendTime = root.Float("defendTime", 2.0f);
    // Solid parts on the character's own layer or the obstacles' never count as ground; the other
    // layers do.
    movement->groundLayer = Engine::Physics::AllLayers & ~Engine::Physics::LayerBit(layer) & ~Engine::Physics::LayerBit(obstacles);
    movement->animation = animation;
    movement->groundChecker = checker;
    movement->characterModel = model;
    movement->character = character;
    movement->jumpHeight = root.Float("jumpHeight", 2.0f);
    movement->jumpDistance = root.Float("jumpDistance", 3.0f);
    movement->fallingHeight = root.Float("fallingHeight", -3.0f);
    return object;
}

GameObject* BuildGolem(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Golem", data);
    GameObject* object = MakeObstacleRoot("Golem", parent, root);
    auto* box = AddBox(object, root["collider"]);
    GameObject* model = BuildParts(root["model"], &object->GetTransform());
    auto* animator = AddAnimator(model, root);
    model->AddComponent<Specials::GolemAnimation>();
        // The golem stands taller than the others: its sign clears its head.
    ShapeMark::Attach(model->GetTransform(), box, CharacterAction::Defend, MarkPlate::Disc, ShapeMark::HEIGHT + 1.3f);
    auto* golem = object->AddComponent<Specials::Golem>();
    golem->animator = animator;
    golem->collider = box;
    golem->horizontalSpeed = root.Float("horizontalSpeed", 2.0f);
    golem->speed = root.Float("speed", 2.0f);
    return object;
}

// The skeleton and the jumper: an animated whole model and a hidden twin of loose pieces.
struct TwinModel {
    GameObject* origin;
    GameObject* destroy;
    GameObject* velocityPoint;
    std::vector<Engine::Weak<GameObject>> bonesOrigin;
    std::vector<Engine::Weak<GameObject>> bonesDestroy;
};

TwinModel BuildTwin(GameObject* object, const ConfigNode& root) {
    TwinModel twin;
    twin.origin = BuildParts(root["origin"], &object->GetTransform());
    twin.destroy = BuildParts(root["destroy"], &object->GetTransform());
    // Gathered before the callers attach the sign to the whole model, so nothing added there later
    // can enter the list and upset the count.
    Descendants(twin.origin, twin.bonesOrigin);
    Descendants(twin.destroy, twin.bonesDestroy);
    // Only the counts are compared, not names or shape. A part with both a mesh and children gets
    // a separate mesh object, so such a part with one child counts as three; both models must
    // split their parts alike.
    if (twin.bonesOrigin.size() != twin.bonesDestroy.size())
        root["destroy"].Fail("the loose model needs as many parts as the whole one");
    twin.destroy->SetActive(false);
    twin.velocityPoint = GameObject::Create("VelocityPoint", &object->GetTransform());
    twin.velocityPoint->GetTransform().SetLocalPosition(ReadVec3(root["velocityPoint"]));
    return twin;
}

// Hands the whole model, its loose-piece twin and their bones to an obstacle that shatters.
template <typename Shattering>
void GiveTwin(Shattering& obstacle, TwinModel twin) {
    // The callers move the twin in, which empties their bone lists, so anything they need from
    // those lists has to be read before this call.
    obstacle.mainOrigin = twin.origin;
    obstacle.bonesOrigin = std::move(twin.bonesOrigin);
    obstacle.mainDestroy = twin.destroy;
    obstacle.bonesDestroy = std::move(twin.bonesDestroy);
    obstacle.velocityPoint = twin.velocityPoint;
}

GameObject* BuildSkeleton(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Skeleton", data);
    GameObject* object = MakeObstacleRoot("Skeleton", parent, root);
    auto* box = AddBox(object, root["collider"]);
    TwinModel twin = BuildTwin(object, root);
    auto* animator = AddAnimator(twin.origin, root);
    twin.origin->AddComponent<Specials::SkeletonAnimation>();
    ShapeMark::Attach(twin.origin->GetTransform(), box, CharacterAction::Attack, MarkPlate::Disc);
    auto* skeleton = object->AddComponent<Specials::Skeleton>();
    skeleton->animator = animator;
    skeleton->collider = box;
    skeleton->kickDistance = root.Float("kickDistance", 2.2f);
    GiveTwin(*skeleton, std::move(twin));
    return object;
}

GameObject* BuildGates(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Gates", data);
    GameObject* object = MakeObstacleRoot("Gates", parent, root);
    auto* box = AddBox(object, root["collider"]);
    // Gates have no loose twin: this one model is animated and is also what destroyTransform
    // refers to.
    GameObject* frame = BuildParts(root["model"], &object->GetTransform());
    auto* animator = AddAnimator(frame, root);
    ShapeMark::Attach(frame->GetTransform(), box, CharacterAction::Attack, MarkPlate::Square, ShapeMark::HEIGHT + 1.4f); // over the beam
    GameObject* centre = GameObject::Create("VelocityPoint", &object->GetTransform());
    centre->GetTransform().SetLocalPosition(ReadVec3(root["velocityPoint"]));
    auto* gates = object->AddComponent<Specials::Gates>();
    gates->animator = animator;
    gates->boxCollider = box;
    gates->destroyTransform = frame;
    gates->destroyVec = centre;
    return object;
}

Specials::ShadowCaster* AddShadowCaster(GameObject* object, const ConfigNode& root) {
    auto* caster = object->AddComponent<Specials::ShadowCaster>();
    caster->shadowSize = Vec3Or(root, "shadowSize", {1, 1, 1});
    return caster;
}

GameObject* BuildStone(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Stone", data);
    GameObject* object = MakeObstacleRoot("Stone", parent, root);
    // The sphere's centre sits one radius up so that it rests on the object's origin: with 0.6 it
    // spans y from 0 to 1.2.
    const float radius = root.Float("radius", 0.6f);
    auto* sphere = object->AddComponent<Engine::SphereCollider>(Vec3{0, radius, 0}, radius);
    sphere->SetIsTrigger(true);
    GameObject* pieces = BuildParts(root["model"], &object->GetTransform());
    ShapeMark::Attach(pieces->GetTransform(), sphere, CharacterAction::Defend, MarkPlate::Diamond, ShapeMark::HEIGHT - 0.3f);
    GameObject* centre = GameObject::Create("VelocityPoint", &object->GetTransform());
    centre->GetTransform().SetLocalPosition(ReadVec3(root["velocityPoint"]));
    AddShadowCaster(object, root);
    auto* stone = object->AddComponent<Specials::Stone>();
    stone->destroyTransfrom = pieces;
    stone->velocityTransfrom = centre;
    stone->collider = sphere;
    stone->speed = root.Float("speed", 2.0f);
    stone->unactiveTime = root.Float("unactiveTime", 2.0f);
    return object;
}

GameObject* BuildJumper(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Jumper", data);
    GameObject* object = MakeObstacleRoot("Jumper", parent, root);
    auto* box = AddBox(object, root["collider"]);
    TwinModel twin = BuildTwin(object, root);
    auto* animator = AddAnimator(twin.origin, root);
    ShapeMark::Attach(twin.origin->GetTransform(), box, CharacterAction::Defend, MarkPlate::Square);
    // When the whole model yields no "Rig", targetShadow keeps the caster's own default.
    auto* caster = AddShadowCaster(object, root);
    // The shadow measures the leaping body, not the jumper's feet.
    if (Transform* rig = twin.origin->GetTransform().Find("Rig")) caster->targetShadow = &rig->GetGameObject();
    caster->SetShow(false);
    auto* jumper = object->AddComponent<Specials::Jumper>();
    jumper->animator = animator;
    jumper->collider = box;
    jumper->shadowCaster = caster;
    GiveTwin(*jumper, std::move(twin));
    jumper->jumpDistance = root.Float("jumpDistance", 3.0f);
    jumper->jumpTime = root.Float("jumpTime", 3.0f);
    return object;
}

// A deadly snag gets the "Obstacles" tag and layer, so Character::OnTriggerEnter reacts to it and
// the kick probe can hit it. The others do not get the tag, and that handler passes over them.
template <typename TSnage>
GameObject* BuildSnage(const std::string& name, Transform* parent, const nlohmann::json& data, bool deadly) {
    const ConfigNode root = Root(name, data);
    GameObject* object = GameObject::Create(name, parent);
    if (deadly) {
        object->SetTag("Obstacles");
        object->SetLayer(root.Int("layer", OBSTACLES_LAYER));
    }
    auto* sphere = object->AddComponent<Engine::SphereCollider>(Vec3{}, root.Float("radius", 0.4f));
    sphere->SetIsTrigger(true);
    GameObject* model = BuildParts(root["model"], &object->GetTransform());
    (void)model;
    // The animator is optional here and sits on the root, not on the model as it does for the
    // character and the animated obstacles.
    if (root.Has("animator")) AddAnimator(object, root);
    auto* snage = object->AddComponent<TSnage>();
    // The fallback is the value TSnage was constructed with, so each kind keeps its own default
    // offset.
    snage->spawnOffset = Vec3Or(root, "spawnOffset", snage->spawnOffset);
    return object;
}

GameObject* BuildShadow(Transform* parent, const nlohmann::json& data) {
    const ConfigNode root = Root("Shadow", data);
    GameObject* object = GameObject::Create("Shadow", parent);
    GameObject* blob = GameObject::Create("Blob", &object->GetTransform());
    blob->GetTransform().SetLocalScale({1, 0.01f, 1});
    Engine::Color colour = ReadColor(root["color"]);
    const float alpha = root.Float("alpha", 0.45f);
    // The colour format has no alpha digits, so alpha is read apart; Shadow gets the same number
    // in shadowAlpha, which keeps the two equal at the start.
    colour.a = alpha;
    Engine::Material material(colour);
    material.transparent = true;
    material.unlit = true;
    auto* renderer = blob->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder, material);
    // The disc stands in for a shadow and must not throw one itself.
    renderer->castShadows = false;
    auto* shadow = object->AddComponent<Specials::Shadow>();
    shadow->renderer = renderer;
    shadow->shadowAlpha = alpha;
    if (root.Has("distanceRange")) {
        const ConfigNode r = root["distanceRange"];
        shadow->minMaxDistance = {r[0].AsFloat(), r[1].AsFloat()};
    }
    return object;
}

} // namespace

// Builds one part and, by calling itself, everything below it. The result is the part itself, even
// when its mesh sits on a separate object. Position and rotation default to zero and scale to one.
GameObject* BuildParts(const ConfigNode& node, Transform* parent) {
    GameObject* object = GameObject::Create(node.String("name"), parent);
    Transform& t = object->GetTransform();
    t.SetLocalPosition(Vec3Or(node, "position", {}));
    t.SetLocalEulerAngles(Vec3Or(node, "rotation", {}));
    if (node.Has("mesh")) {
        // The mesh sits on its own object when the part has children, so that scaling the mesh
        // does not stretch them.
        GameObject* holder = object;
        Engine::Material material(node.Has("color") ? ReadColor(node["color"]) : Engine::Color::White());
        // Transparency is set in the base colour's alpha, in "_Alpha" and in the flags together;
        // the colour is read back first so that its red, green and blue survive.
        if (node.Has("alpha")) {
            Engine::Color c = material.GetColor("_BaseColor");
            c.a = node.Float("alpha");
            material.SetColor("_BaseColor", c);
            material.SetFloat("_Alpha", c.a);
            material.transparent = true;
            material.unlit = true;
        }
        if (node.Has("children")) holder = GameObject::Create(node.String("name") + "Mesh", &t);
        holder->GetTransform().SetLocalScale(Vec3Or(node, "scale", {1, 1, 1}));
        holder->AddComponent<Engine::MeshRenderer>(ReadMesh(node["mesh"]), material);
    } else {
        // Without a mesh the scale does reach the children: at [2, 1, 1] a child placed at x = 1
        // ends up at 2, while under a part with a mesh it stays at 1.
        t.SetLocalScale(Vec3Or(node, "scale", {1, 1, 1}));
    }
    // The body goes on the part, not on its mesh object, and starts kinematic, so gravity and
    // forces leave the part where its parent holds it.
    if (node.Bool("body", false)) {
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
    }
    if (node.Has("children"))
        for (const ConfigNode& child : node["children"].Elements()) BuildParts(child, &t);
    return object;
}

// Has to run before a template is asked for by name. Each name here must agree with the one its
// builder passes to Root, or errors would point to the wrong file.
void RegisterCharacterTemplates() {
    Engine::Templates::Register("Character", BuildCharacter);
    Engine::Templates::Register("Golem", BuildGolem);
    Engine::Templates::Register("Skeleton", BuildSkeleton);
    Engine::Templates::Register("Gates", BuildGates);
    Engine::Templates::Register("Stone", BuildStone);
    Engine::Templates::Register("Jumper", BuildJumper);
    Engine::Templates::Register("Shadow", BuildShadow);
    // BuildSnage needs a type, a name and the deadly flag besides the usual two arguments, so
    // lambdas adapt it to the form the other builders already have.
    Engine::Templates::Register("Ghost", [](Transform* parent, const nlohmann::json& data) {
        return BuildSnage<Snages::Ghost>("Ghost", parent, data, true);
    });
    Engine::Templates::Register("FlyCoin", [](Transform* parent, const nlohmann::json& data) {
        return BuildSnage<Snages::FlyCoin>("FlyCoin", parent, data, false);
    });
    Engine::Templates::Register("FlyGem", [](Transform* parent, const nlohmann::json& data) {
        return BuildSnage<Snages::FlyGem>("FlyGem", parent, data, false);
    });
}

} // namespace Pellix::CharacterSystem
