/*
 * Builds the special and boost platforms in code and registers a builder for each template name.
 * Registration only stores the builder; when a template is instantiated, its JSON data is wrapped
 * in a ConfigNode and passed on. A builder first makes the common body, then adds the decks,
 * trigger volumes, obstacle or emblem of its kind, and last wires these into the platform
 * component. Palettes give one kind a different look per location, while boosts share one neutral
 * deck.
 */
#include "platforms/specials/SpecialTemplates.h"

#include "character/Gates.h"
#include "character/Golem.h"
#include "character/Jumper.h"
#include "character/ObstacleTriggers.h"
#include "character/ShapeMark.h"
#include "character/Skeleton.h"
#include "content/TemplateParts.h"
#include "platform/assets/Config.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platforms/PlatformTemplates.h"
#include "platforms/specials/BoostPlatform.h"
#include "platforms/specials/BridgePlatform.h"
#include "platforms/specials/FakePlatform.h"
#include "platforms/specials/GatePlatform.h"
#include "platforms/specials/GolemPlatform.h"
#include "platforms/specials/JumperPlatform.h"
#include "platforms/specials/SkeletonPlatform.h"
#include "platforms/specials/StonePlatform.h"

#include <cstdio>
#include <string>

namespace Pellix::Platforms {

namespace {

using Engine::Color;
using Engine::ConfigNode;
using Engine::GameObject;
using Engine::PrimitiveMesh;
using Engine::Vec3;
using namespace PlatformContent::TemplateParts;

// The location is put before a kind's name to form the template name: "Castle" and "GatePlatform"
// register "CastleGatePlatform".
struct Palette {
    const char* location;
    Color deck;
    Color trim;
};
// The first entry also colours the kinds registered without a location, so reordering the list
// changes their look.
constexpr Palette PALETTES[] = {
    {"Forest", {0.54f, 0.42f, 0.27f, 1}, {0.33f, 0.45f, 0.22f, 1}},
    {"Stones", {0.55f, 0.55f, 0.57f, 1}, {0.76f, 0.6f, 0.3f, 1}},
    {"Castle", {0.48f, 0.44f, 0.41f, 1}, {0.2f, 0.3f, 0.6f, 1}},
    {"Tutorial", {0.8f, 0.8f, 0.8f, 1}, {0.95f, 0.55f, 0.2f, 1}},
};

struct Body {
    GameObject* root;
    float width;
    float length;
};

// The common body; "slab" is kept unless the kind draws its own deck.
Body MakeBody(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& palette,
              bool slab) {
    // Works on a copy, so the defaults filled in below never reach the template's own data. Data
    // that is not an object becomes an empty one, because string keys cannot be set on other JSON
    // values such as arrays.
    nlohmann::json body = data.Json().is_object() ? data.Json() : nlohmann::json::object();
    if (!body.contains("color")) {
        // Eight characters hold the hash sign, six hex digits and the terminator. Channels must
        // stay within 0 to 1, as a larger one would need a third digit and cut the text short.
        // Forest's deck gives 137, 107 and 68, so "#896b44".
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", int(palette.deck.r * 255), int(palette.deck.g * 255),
                      int(palette.deck.b * 255));
        body["color"] = hex;
    }
    // This overrides a slab setting in the data; with slab true the data's own setting, if there
    // is one, is left as it is.
    if (!slab) body["slab"] = false;
    GameObject* root = BuildPlatformBody(parent, body, name);
    return {root, data.Float("width", 2.0f), data.Float("length", 2.0f)};
}

// Puts a trigger box on its own child object, so it detects overlaps without blocking and stays
// apart from the root's solid colliders. The collider is returned so the caller can add the
// reacting component to the same object.
Engine::BoxCollider* Volume(GameObject& root, const char* name, Vec3 center, Vec3 size) {
    GameObject* o = GameObject::Create(name, &root.GetTransform());
    auto* c = o->AddComponent<Engine::BoxCollider>(center, size);
    c->SetIsTrigger(true);
    return c;
}

// The data may name another template under "obstacle". The position is local to the platform, so
// the obstacle moves with it.
GameObject* Obstacle(GameObject& platform, const ConfigNode& data, const char* templateName, Vec3 fallback) {
    GameObject* o = Engine::Templates::Instantiate(data.String("obstacle", templateName), &platform.GetTransform());
    o->GetTransform().SetLocalPosition(VectorOf(data, "obstaclePosition", fallback));
    return o;
}

// The signs of clearer shapes over a platform that is itself the danger: lower than over a body.
constexpr float PLATFORM_MARK_HEIGHT = 1.0f;

GameObject* Bridge(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, false);
    const float gap = data.Float("gap", 1.8f);
    // The near deck takes 40% of what the gap leaves and the far deck the rest. Length 6 with a
    // gap of 1.8 gives decks of 1.68 and 2.52. The gap must stay shorter than the length, or the
    // deck sizes turn zero or negative.
    const float nearDeck = (b.length - gap) * 0.4f;
    const float farDeck = b.length - gap - nearDeck;
    const float h = 0.35f;
    // The two decks: the body's collider becomes the near one, a second collider the far one.
    auto* nearCollider = b.root->GetComponent<Engine::BoxCollider>();
    // Each deck is pushed against its own end of the platform. In the example of length 6 the
    // centres are -2.16 and 1.74, which leaves the gap open from -1.32 to 0.48.
    const float nearZ = -b.length * 0.5f + nearDeck * 0.5f;
    const float farZ = b.length * 0.5f - farDeck * 0.5f;
    // Centring the boxes half their height down puts the walking surface at local height 0.
    nearCollider->SetCenter({0, -h * 0.5f, nearZ});
    nearCollider->SetSize({b.width, h, nearDeck});
    b.root->AddComponent<Engine::BoxCollider>(Vec3{0, -h * 0.5f, farZ}, Vec3{b.width, h, farDeck});
    GameObject& graphics = b.root->GetTransform().Find("Graphics")->GetGameObject();
    AddPart(graphics, "NearDeck", PrimitiveMesh::Box, {0, -h * 0.5f, nearZ}, {b.width, h, nearDeck}, {}, p.deck);
    AddPart(graphics, "FarDeck", PrimitiveMesh::Box, {0, -h * 0.5f, farZ}, {b.width, h, farDeck}, {}, p.deck);
    for (float side : {-1.0f, 1.0f}) {
        // The two z values are the edges of the gap, so a pair of posts stands at the end of the
        // near deck and another at the start of the far one.
        for (float z : {nearZ + nearDeck * 0.5f, farZ - farDeck * 0.5f}) {
            AddPart(graphics, "Post", PrimitiveMesh::Cylinder, {side * b.width * 0.45f, 0.3f, z}, {0.1f, 0.6f, 0.1f}, {}, p.trim);
        }
    }
    // The gap's centre, counted from the near deck's inner edge: -1.32 plus 0.9 gives -0.42 in the
    // example.
    const float gapZ = nearZ + nearDeck * 0.5f + gap * 0.5f;
    // The volume spans heights -2.2 to -0.6, below the underside of the decks at -0.35, so walking
    // across does not touch it. It reaches half a unit past each side to catch a fall that drifts.
    Volume(*b.root, "FallTrigger", {0, -1.4f, gapZ}, {b.width + 1, 1.6f, gap})->GetGameObject().AddComponent<Specials::FallTrigger>()->type =
        Game::DeathType::Bridge;
    // Past the gap: the jump is done, its action leaves the queue.
    Volume(*b.root, "ActionOff", {0, 0.8f, farZ}, {b.width + 1, 1.6f, 0.4f})->GetGameObject().AddComponent<Specials::ActionOff>();
    // Clearer shapes: the gap's sign, a jump's chevron on a disc, over the gap.
    GameObject* gapMark = GameObject::Create("GapMark", &b.root->GetTransform());
    gapMark->GetTransform().SetLocalPosition({0, 0, gapZ});
    CharacterSystem::ShapeMark::Attach(gapMark->GetTransform(), nullptr, CharacterSystem::CharacterAction::Jump,
                                       CharacterSystem::MarkPlate::Disc, PLATFORM_MARK_HEIGHT);
    AddPlatform<BridgePlatform>(*b.root);
    return b.root;
}

GameObject* Fake(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, false);
    const float h = 0.35f;
    GameObject& graphics = b.root->GetTransform().Find("Graphics")->GetGameObject();
    GameObject* pieces = GameObject::Create("Pieces", &graphics.GetTransform());
    const int cols = 2, rows = 3;
    // Pieces alternate between the deck colour and one 15% darker, in a checkerboard that hints at
    // the cracks.
    const Color cracked{p.deck.r * 0.85f, p.deck.g * 0.85f, p.deck.b * 0.85f, 1};
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            // Six pieces tile the deck. On a 2 by 2 platform a cell is 1 by 0.67 and the first is
            // centred at x -0.5, z -0.67; drawing each at 97% leaves thin seams.
            const float w = b.width / cols, l = b.length / rows;
            GameObject* piece = AddPart(*pieces, "Piece", PrimitiveMesh::Box,
                                        {-b.width * 0.5f + w * (i + 0.5f), -h * 0.5f, -b.length * 0.5f + l * (j + 0.5f)},
                                        {w * 0.97f, h, l * 0.97f}, {}, (i + j) % 2 ? p.deck : cracked);
            auto* body = piece->AddComponent<Engine::Rigidbody>();
            // A kinematic body ignores gravity and forces, so the pieces hold their place as a
            // deck until they are switched to dynamic.
            body->SetIsKinematic(true);
            body->SetMass(1);
        }
    }
    GameObject* blast = GameObject::Create("DestroyVec", &b.root->GetTransform());
    // The point lies above the deck, so flying away from it sends the pieces down and outwards.
    blast->GetTransform().SetLocalPosition({0, 0.8f, 0});
    // Covers the platform's whole length, since the entire deck can give way, and lies below the
    // intact pieces.
    Volume(*b.root, "FallTrigger", {0, -1.4f, 0}, {b.width + 1, 1.6f, b.length})->GetGameObject().AddComponent<Specials::FallTrigger>()->type =
        Game::DeathType::FakePlatform;
    // Straddles the platform's far edge, 0.2 to each side. The collider is kept because the
    // platform component needs it below.
    Engine::BoxCollider* off = Volume(*b.root, "ActionOff", {0, 0.8f, b.length * 0.5f}, {b.width + 1, 1.6f, 0.4f});
    off->GetGameObject().AddComponent<Specials::ActionOff>();
    // Clearer shapes: a jump's chevron on a square over the false deck; it goes when the deck does.
    CharacterSystem::ShapeMark::Attach(b.root->GetTransform(), b.root->GetComponent<Engine::BoxCollider>(), CharacterSystem::CharacterAction::Jump,
                                       CharacterSystem::MarkPlate::Square, PLATFORM_MARK_HEIGHT);
    auto* fake = AddPlatform<FakePlatform>(*b.root);
    // The trigger volumes sit on child objects, so this lookup on the root still finds the deck's
    // solid collider.
    fake->platformCollider = b.root->GetComponent<Engine::BoxCollider>();
    fake->destroyPlatform = pieces;
    fake->destroyVec = blast;
    fake->actionOffVolume = off;
    return b.root;
}

GameObject* Gate(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, true);
    GameObject* gates = Obstacle(*b.root, data, "Gates", {0, 0, 0});
    // A template named in the data must carry a Gates on its root object, or this reference stays
    // empty. The golem, jumper and skeleton builders depend on their own component in the same
    // way.
    AddPlatform<GatePlatform>(*b.root)->gates = gates->GetComponent<Specials::Gates>();
    return b.root;
}

GameObject* GolemKind(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, true);
    GameObject* golem = Obstacle(*b.root, data, "Golem", {0, 0, 0.3f});
    AddPlatform<GolemPlatform>(*b.root)->golem = golem->GetComponent<Specials::Golem>();
    return b.root;
}

GameObject* JumperKind(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, true);
    GameObject* jumper = Obstacle(*b.root, data, "Jumper", {0, 0, 0.3f});
    AddPlatform<JumperPlatform>(*b.root)->jumper = jumper->GetComponent<Specials::Jumper>();
    return b.root;
}

GameObject* SkeletonKind(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, true);
    GameObject* skeleton = Obstacle(*b.root, data, "Skeleton", {0, 0, 0.3f});
    AddPlatform<SkeletonPlatform>(*b.root)->skeleton = skeleton->GetComponent<Specials::Skeleton>();
    return b.root;
}

GameObject* StoneKind(Engine::Transform* parent, const ConfigNode& data, const std::string& name, const Palette& p) {
    Body b = MakeBody(parent, data, name, p, true);
    GameObject& graphics = b.root->GetTransform().Find("Graphics")->GetGameObject();
    // The horn that announces the stone.
    AddPart(graphics, "Horn", PrimitiveMesh::Cone, {b.width * 0.4f, 0.25f, 0}, {0.25f, 0.5f, 0.25f}, {0, 0, -30}, p.trim);
    auto* stone = AddPlatform<StonePlatform>(*b.root);
    // Only the name is stored here; the platform instantiates a fresh stone from it at each spawn.
    stone->stoneTemplate = data.String("stone", "Stone");
    // The component's own default is the fallback. The value is a world position, unlike the
    // obstacle positions of the other kinds.
    stone->spawnPosition = VectorOf(data, "spawnPosition", stone->spawnPosition);
    return b.root;
}

GameObject* Boost(Engine::Transform* parent, const ConfigNode& data, const std::string& name, Boosts::BOOST_TYPE type) {
    static constexpr Palette plain{"", {0.62f, 0.6f, 0.58f, 1}, {1, 1, 1, 1}};
    Body b = MakeBody(parent, data, name, plain, true);
    Color glow{1, 0.8f, 0.3f, 1};
    PrimitiveMesh mesh = PrimitiveMesh::Sphere;
    // Each boost differs in shape as well as colour, so the emblem can be told apart without its
    // hue.
    switch (type) {
    case Boosts::BOOST_TYPE::HEALTH: glow = {1, 0.3f, 0.35f, 1}; mesh = PrimitiveMesh::Sphere; break;
    case Boosts::BOOST_TYPE::REPAIR: glow = {0.3f, 0.65f, 1, 1}; mesh = PrimitiveMesh::Box; break;
    case Boosts::BOOST_TYPE::TIME: glow = {1, 0.85f, 0.3f, 1}; mesh = PrimitiveMesh::Cylinder; break;
    case Boosts::BOOST_TYPE::NONE: break;
    }
    // Resolved before the emblem is made, so a colour from the data reaches both the emblem and
    // the platform's glow.
    glow = ColorOf(data, "emissionColor", glow);
    GameObject& graphics = b.root->GetTransform().Find("Graphics")->GetGameObject();
    // A flat plate from height 0 to 0.04, covering 45% of the width and length: 0.9 by 0.9 on a 2
    // by 2 platform.
    GameObject* emblem = AddPart(graphics, "Emblem", mesh, {0, 0.02f, 0}, {b.width * 0.45f, 0.04f, b.length * 0.45f}, {}, glow);
    auto* platform = AddPlatform<BoostPlatform>(*b.root);
    platform->boostType = type;
    platform->emissionColor = glow;
    platform->glowRenderer = emblem->GetComponent<Engine::MeshRenderer>();
    return b.root;
}

using KindBuilder = GameObject* (*)(Engine::Transform*, const ConfigNode&, const std::string&, const Palette&);

void RegisterKind(const std::string& name, KindBuilder build, const Palette& palette) {
    // The builder runs long after this call returns, so it keeps its own copies. A captured
    // reference to the name would dangle, as callers pass a temporary string.
    Engine::Templates::Register(name, [name, build, palette](Engine::Transform* parent, const nlohmann::json& data) {
        return build(parent, ConfigNode(data, "Templates/" + name + ".json", "$"), name, palette);
    });
}

} // namespace

void RegisterSpecialTemplates() {
    const std::pair<const char*, KindBuilder> kinds[] = {
        {"BridgePlatform", Bridge},     {"JumperPlatform", JumperKind}, {"GatePlatform", Gate},
        {"GolemPlatform", GolemKind},   {"SkeletonPlatform", SkeletonKind}, {"StonePlatform", StoneKind},
        {"FakePlatform", Fake},
    };
    // Four palettes times seven kinds give 28 names; the plain kinds add seven and the boosts
    // three.
    for (const Palette& palette : PALETTES) {
        for (const auto& [kind, build] : kinds) RegisterKind(std::string(palette.location) + kind, build, palette);
    }
    for (const auto& [kind, build] : kinds) RegisterKind(kind, build, PALETTES[0]);

    const std::pair<const char*, Boosts::BOOST_TYPE> boosts[] = {{"BoostHealthPlatform", Boosts::BOOST_TYPE::HEALTH},
                                                                 {"BoostRepairPlatform", Boosts::BOOST_TYPE::REPAIR},
                                                                 {"BoostTimePlatform", Boosts::BOOST_TYPE::TIME}};
    for (const auto& [n, type] : boosts) {
        // Plain copies, because structured bindings cannot be captured by a lambda before C++20.
        const std::string name = n;
        const Boosts::BOOST_TYPE t = type;
        Engine::Templates::Register(name, [name, t](Engine::Transform* parent, const nlohmann::json& data) {
            return Boost(parent, ConfigNode(data, "Templates/" + name + ".json", "$"), name, t);
        });
    }
}

} // namespace Pellix::Platforms
