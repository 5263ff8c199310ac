// Templates of the run's content, built from code plus their data in assets/Templates/<name>.json.
//
// Names for the pool configurations:
//   content:  "Coin", "Gem", "Finish"
//   boosts:   "BoostHealthPlatform", "BoostRepairPlatform", "BoostTimePlatform" (in this order)
//   specials: "<Location>BridgePlatform", "<Location>JumperPlatform", "<Location>GatePlatform",
//             "<Location>GolemPlatform", "<Location>SkeletonPlatform", "<Location>StonePlatform",
//             "<Location>FakePlatform" for Location = Forest, Stones, Castle, Tutorial (bridge first
//             and jumper second in every specials list); the same names without a location are
//             the Forest ones.
#include "content/ContentTemplates.h"

#include "character/Shadow.h"
#include "character/CoinGraphics.h"
#include "content/Coin.h"
#include "content/Finish.h"
#include "content/Gem.h"
#include "character/GemGraphics.h"
#include "content/TemplateParts.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <string>

namespace Pellix::PlatformContent {

namespace {

using Engine::Color;
using Engine::ConfigNode;
using Engine::GameObject;
using Engine::PrimitiveMesh;
using Engine::Vec3;
using namespace TemplateParts;

// Builds the root with Coin, ShadowCaster and CoinGraphics side by side; CoinGraphics looks for
// the caster on its own object, so the two must stay together. Values missing from the data take
// the defaults given here.
Engine::GameObject* BuildCoin(Engine::Transform* parent, const ConfigNode& data) {
    GameObject* root = GameObject::Create("Coin", parent);
    Coin* coin = root->AddComponent<Coin>();
    coin->spawnOffset = VectorOf(data, "spawnOffset", {0, 0.6f, 0});
    auto* caster = root->AddComponent<Specials::ShadowCaster>();
    caster->shadowSize = VectorOf(data, "shadowSize", {0.6f, 1, 0.6f});
    // Cancels the spawn offset but for a small gap: with y = 0.6 the shadow lies at -0.6 + 0.02 =
    // -0.58 from the root.
    caster->shadowOffset = {0, -coin->spawnOffset.y + 0.02f, 0};
    auto* graphics = root->AddComponent<CoinGraphics>();
    coin->graphics = graphics;

    const float radius = data.Float("radius", 0.35f);
    const float thickness = data.Float("thickness", 0.08f);
    const Color gold = ColorOf(data, "color", {0.98f, 0.78f, 0.2f, 1});
    const Color glow = ColorOf(data, "emission", {0.5f, 0.5f, 0.5f, 1});

    // An upright disc of four quarter pieces that fly apart when the coin breaks.
    GameObject* model = GameObject::Create("Model", &root->GetTransform());
    // Half the radius puts each piece at the centre of its quarter: radius 0.35 gives 0.175, so
    // neighbouring centres are 0.35 apart.
    const float q = radius * 0.5f;
    const Vec3 offsets[] = {{-q, q, 0}, {q, q, 0}, {-q, -q, 0}, {q, -q, 0}};
    for (const Vec3& offset : offsets) {
        GameObject* piece = GameObject::Create("Piece", &model->GetTransform());
        piece->GetTransform().SetLocalPosition(offset);
        // The thickness is on the piece's local y; the quarter turn about x brings that axis onto
        // z, which stands the disc upright.
        piece->GetTransform().SetLocalEulerAngles({90, 0, 0});
        // The factor 1.15 makes the pieces wider than their spacing, 0.4025 against 0.35 at the
        // default radius.
        piece->GetTransform().SetLocalScale({radius * 1.15f, thickness, radius * 1.15f});
        Engine::Material m(gold);
        // White, luminance 1 and alpha 1 are also what CoinGraphics::ReSet writes, so a new coin
        // and a reused one start from the same values.
        m.SetColor("_Color", Color::White());
        m.SetColor("_EmissionColor", glow);
        m.SetFloat("_Luminance", 1);
        m.SetFloat("_Alpha", 1);
        // The break fades the coin through _Alpha, which needs a material that blends.
        m.transparent = true;
        auto* r = piece->AddComponent<Engine::MeshRenderer>(PrimitiveMesh::Cylinder, m);
        // The darkening, the fade and the reset go through this list; a piece left out of it would
        // stay bright while the others fade.
        graphics->renderers.emplace_back(r);
        auto* body = piece->AddComponent<Engine::Rigidbody>();
        // Kinematic, so that gravity and collisions don't pull the pieces off an unbroken coin.
        body->SetIsKinematic(true);
        body->SetMass(0.1f);
    }
    // A child of the root and not of the model, so it keeps its place while the model spins.
    GameObject* velocity = GameObject::Create("VelocityPoint", &root->GetTransform());
    velocity->GetTransform().SetLocalPosition({0, -radius, -0.2f});
    // Also outside the model: CoinGraphics lifts, hides and restores the spikes separately. At
    // radius 0.35 they sit 0.5 above the root.
    GameObject* spikes = GameObject::Create("Spikes", &root->GetTransform());
    spikes->GetTransform().SetLocalPosition({0, radius + 0.15f, 0});
    auto* sparkle = spikes->AddComponent<Engine::ParticleSystem>();
    sparkle->burstCount = 6;
    sparkle->startSize = 0.05f;
    sparkle->color = {1, 0.95f, 0.6f, 0.9f};

    // The coin and the velocity point have to be set before CoinGraphics is first used, because
    // EnsureMade reads them only once.
    graphics->coin = model;
    graphics->velocityPoint = velocity;
    graphics->spikeParticle = sparkle;
    graphics->rotationSpeed = data.Float("rotationSpeed", 120);
    graphics->animationHeight = data.Float("animationHeight", 1.5f);
    graphics->animationSpeed = data.Float("animationSpeed", 3.0f);
    return root;
}

// Nests Container, Model and Body so that each has its own job: GemGraphics raises and hides the
// container, turns and scales the model, and leaves the body alone.
Engine::GameObject* BuildGem(Engine::Transform* parent, const ConfigNode& data) {
    GameObject* root = GameObject::Create("Gem", parent);
    Gem* gem = root->AddComponent<Gem>();
    gem->spawnOffset = VectorOf(data, "spawnOffset", {0, 0.7f, 0});
    auto* caster = root->AddComponent<Specials::ShadowCaster>();
    caster->shadowSize = VectorOf(data, "shadowSize", {0.5f, 1, 0.5f});
    caster->shadowOffset = {0, -gem->spawnOffset.y + 0.02f, 0};
    auto* graphics = root->AddComponent<GemGraphics>();
    gem->graphics = graphics;

    GameObject* container = GameObject::Create("Container", &root->GetTransform());
    GameObject* model = GameObject::Create("Model", &container->GetTransform());
    GameObject* body = GameObject::Create("Body", &model->GetTransform());
    // The gem's size belongs on the body because GemGraphics animates the model from scale 1 and
    // resets it to 1. At collectScale 1.6 a width of 0.45 grows to 0.72.
    body->GetTransform().SetLocalScale(VectorOf(data, "size", {0.45f, 0.65f, 0.45f}));
    Engine::Material m(ColorOf(data, "color", {0.56f, 0.25f, 0.86f, 1}));
    m.SetColor("_EmissionColor", ColorOf(data, "emission", {0.25f, 0.08f, 0.4f, 1}));
    body->AddComponent<Engine::MeshRenderer>(PrimitiveMesh::Octahedron, m);

    // GemGraphics::Idle tests this reference on every pass, so its spin may start before the model
    // is assigned.
    graphics->gemGraphics = model;
    graphics->container = container;
    graphics->rotateSpeed = data.Float("rotateSpeed", 60);
    graphics->heightUp = data.Float("heightUp", 1.2f);
    graphics->collectAnimationTime = data.Float("collectAnimationTime", 0.5f);
    graphics->collectScale = VectorOf(data, "collectScale", {1.6f, 1.6f, 1.6f});
    graphics->breakScale = VectorOf(data, "breakScale", {0.1f, 0.1f, 0.1f});
    return root;
}

Engine::GameObject* BuildFinish(Engine::Transform* parent, const ConfigNode& data) {
    GameObject* root = GameObject::Create("Finish", parent);
    Finish* finish = root->AddComponent<Finish>();
    finish->spawnOffset = VectorOf(data, "spawnOffset", {0, 0, 0});
    const float width = data.Float("width", 3.0f);
    const float height = data.Float("height", 2.2f);
    // The volume the character runs into: across the whole way, from the deck up.
    auto* volume = root->AddComponent<Engine::BoxCollider>(Vec3{0, height * 0.5f, 0}, Vec3{width, height, 0.4f});
    // A trigger reports the contact without blocking the runner, and Finish::OnTriggerEnter
    // depends on that report.
    volume->SetIsTrigger(true);

    const Color post = ColorOf(data, "postColor", {0.95f, 0.95f, 0.95f, 1});
    const Color banner = ColorOf(data, "bannerColor", {0.9f, 0.2f, 0.25f, 1});
    // Each post is centred at half its height, so its foot is at 0. With width 3 the posts stand
    // at x = -1.5 and 1.5.
    for (float side : {-1.0f, 1.0f}) {
        AddPart(*root, "Post", PrimitiveMesh::Cylinder, {side * width * 0.5f, height * 0.5f, 0}, {0.12f, height, 0.12f}, {},
                post);
    }
    // A chequered banner of two rows.
    const int cells = 6;
    // Width 3 gives cells 0.5 wide and 0.3 high, centred from x = -1.25 to 1.25. With height 2.2
    // the rows are centred at y = 2.05 and 1.75, so the upper edge is level with the post tops.
    const float cell = width / cells;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < cells; ++i) {
            // Adding the row shifts the pattern by one cell: the upper row starts dark, the lower
            // one in the banner colour.
            const bool dark = (i + row) % 2 == 0;
            AddPart(*root, "Banner", PrimitiveMesh::Box,
                    {-width * 0.5f + cell * (i + 0.5f), height - 0.15f - row * cell * 0.6f, 0},
                    {cell, cell * 0.6f, 0.05f}, {}, dark ? Color{0.1f, 0.1f, 0.12f, 1} : banner);
        }
    }
    // The burst when the runner reaches it: confetti of the banner's red, gold and white thrown
    // up off both posts and the banner's middle.
    const Color confetti[] = {banner, {1.0f, 0.84f, 0.30f, 1}, {0.98f, 0.98f, 0.95f, 1}};
    // Matched by index with confetti: the banner colour on the left, gold in the middle, white on
    // the right. Both arrays need an entry for each pass of the loop below.
    const float across[] = {-width * 0.5f, 0.0f, width * 0.5f};
    for (int i = 0; i < 3; ++i) {
        GameObject* burst = GameObject::Create("Burst", &root->GetTransform());
        burst->GetTransform().SetLocalPosition({across[i], height, 0});
        auto* particles = burst->AddComponent<Engine::ParticleSystem>();
        particles->burstCount = 36;
        particles->duration = 2.0f;
        particles->startSpeed = 7.5f;
        particles->startSize = 0.34f;
        particles->gravity = -7.0f;
        particles->color = confetti[i];
        // Finish plays the systems in this list when the runner arrives; one that is not added
        // here would not be started by it.
        finish->burst.emplace_back(particles);
    }
    return root;
}

void Register(const std::string& name, Engine::GameObject* (*build)(Engine::Transform*, const ConfigNode&)) {
    // The name is captured by copy because the stored function outlives the reference parameter;
    // it is needed again at each build for the data file's path.
    Engine::Templates::Register(name, [name, build](Engine::Transform* parent, const nlohmann::json& data) {
        return build(parent, ConfigNode(data, "Templates/" + name + ".json", "$"));
    });
}

} // namespace

void RegisterContentTemplates() {
    Register("Coin", BuildCoin);
    Register("Gem", BuildGem);
    Register("Finish", BuildFinish);
}

} // namespace Pellix::PlatformContent
