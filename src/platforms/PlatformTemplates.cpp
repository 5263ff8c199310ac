/*
 * Builds platform objects from JSON data and registers the plain ones by name. Instantiating a
 * registered name runs PlainPlatform, which has BuildPlatformBody make the collider, rigid body,
 * graphics and markers, then lets AddPlatform attach the component and look up those children by
 * name. The small readers at the top share one contract: an absent member yields the fallback, a
 * malformed one throws std::invalid_argument. BuildPlatformBody turns that into a ConfigError
 * naming the template's file.
 */
#include "platforms/PlatformTemplates.h"

#include "platform/assets/Config.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <stdexcept>

namespace Pellix::Platforms {

namespace {

using Engine::Vec3;

float Number(const nlohmann::json& data, const char* key, float fallback) {
    // Data that is not an object, such as null, counts as having no members, so a template without
    // data still gets the default shape.
    if (!data.is_object() || !data.contains(key)) return fallback;
    if (!data[key].is_number()) throw std::invalid_argument(std::string("member '") + key + "' is not a number");
    return data[key].get<float>();
}

Vec3 Vector(const nlohmann::json& data, const char* key, Vec3 fallback) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    const nlohmann::json& v = data[key];
    // The array and size tests come first because the element reads after them rely on there being
    // exactly three entries.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        throw std::invalid_argument(std::string("member '") + key + "' is not [x, y, z]");
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Engine::Color ColorOf(const nlohmann::json& data, const char* key, Engine::Color fallback) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    Engine::Color c;
    if (!data[key].is_string() || !Engine::Color::FromHex(data[key].get<std::string>().c_str(), c)) {
        throw std::invalid_argument(std::string("member '") + key + "' is not a colour \"#RRGGBB\"");
    }
    return c;
}

Engine::PrimitiveMesh MeshOf(const std::string& name) {
    static const std::pair<const char*, Engine::PrimitiveMesh> meshes[] = {
        {"Box", Engine::PrimitiveMesh::Box},           {"Sphere", Engine::PrimitiveMesh::Sphere},
        {"Cylinder", Engine::PrimitiveMesh::Cylinder}, {"Octahedron", Engine::PrimitiveMesh::Octahedron},
        {"Quad", Engine::PrimitiveMesh::Quad},         {"Prism", Engine::PrimitiveMesh::Prism},
        {"Cone", Engine::PrimitiveMesh::Cone}};
    for (const auto& [n, m] : meshes) {
        // Compares the text exactly, so "box" does not match "Box" and ends in the throw below.
        if (name == n) return m;
    }
    throw std::invalid_argument("unknown mesh '" + name + "'");
}

void AddPart(Engine::Transform& graphics, Engine::PrimitiveMesh mesh, Vec3 position, Vec3 scale, Vec3 rotation,
             Engine::Color color) {
    Engine::GameObject* part = Engine::GameObject::Create("Part", &graphics);
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalScale(scale);
    part->GetTransform().SetLocalEulerAngles(rotation);
    part->AddComponent<Engine::MeshRenderer>(mesh, Engine::Material(color));
}

void Marker(Engine::Transform& root, const char* name, Vec3 position) {
    Engine::GameObject* marker = Engine::GameObject::Create(name, &root);
    marker->GetTransform().SetLocalPosition(position);
}

// One plain shape: the shared body with a Platform on it.
Engine::GameObject* PlainPlatform(Engine::Transform* parent, const nlohmann::json& data, const std::string& name) {
    Engine::GameObject* root = BuildPlatformBody(parent, data, name);
    AddPlatform<Platform>(*root);
    return root;
}

} // namespace

Engine::GameObject* BuildPlatformBody(Engine::Transform* parent, const nlohmann::json& data, const std::string& name) {
    try {
        const float width = Number(data, "width", 2.0f);
        const float length = Number(data, "length", 2.0f);
        const float height = Number(data, "height", 0.5f);
        // Sizes and colour are checked before the first object is created, so a bad value here
        // leaves nothing in the scene.
        if (width <= 0 || length <= 0 || height <= 0) throw std::invalid_argument("width, length and height must be positive");
        const Engine::Color color = ColorOf(data, "color", Engine::Color(0.54f, 0.42f, 0.27f, 1));

        Engine::GameObject* root = Engine::GameObject::Create(name, parent);
        root->SetLayer(GROUND_LAYER);
        // The centre sits half a height below the root, which puts the top face at y = 0. With
        // height 0.5 the centre is at -0.25 and the box spans -0.5 to 0.
        root->AddComponent<Engine::BoxCollider>(Vec3{0, -height * 0.5f, 0}, Vec3{width, height, length});
        auto* body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(Number(data, "mass", 5.0f));

        Engine::GameObject* graphics = Engine::GameObject::Create("Graphics", &root->GetTransform());
        // The order of the tests matters: a const json object must not be indexed with a key it
        // lacks. Without the member the slab is drawn; a value that is not a boolean throws a json
        // exception, caught below.
        const bool slab = !data.is_object() || !data.contains("slab") || data["slab"].get<bool>();
        if (slab) AddPart(graphics->GetTransform(), Engine::PrimitiveMesh::Box, {0, -height * 0.5f, 0}, {width, height, length}, {}, color);
        if (data.is_object() && data.contains("parts")) {
            for (const nlohmann::json& part : data["parts"]) {
                // A part that gives no values becomes a unit box at the origin of the graphics
                // node, in the slab's colour. Part positions are relative to that node, which
                // shares the root's origin at the top surface.
                AddPart(graphics->GetTransform(), MeshOf(part.value("mesh", std::string("Box"))), Vector(part, "position", {}),
                        Vector(part, "scale", {1, 1, 1}), Vector(part, "rotation", {}), ColorOf(part, "color", color));
            }
        }

        // The markers lie on the edges of the top face: a 2 by 2 platform has them at z = 1, z =
        // -1, x = -1 and x = 1. AddPlatform finds them by these exact names, so a rename must be
        // made in both places.
        Marker(root->GetTransform(), "FrontPoint", {0, 0, length * 0.5f});
        Marker(root->GetTransform(), "BackPoint", {0, 0, -length * 0.5f});
        Marker(root->GetTransform(), "LeftPoint", {-width * 0.5f, 0, 0});
        Marker(root->GetTransform(), "RightPoint", {width * 0.5f, 0, 0});
        return root;
    } catch (const nlohmann::json::exception& e) {
        // Library errors and the readers' own errors come out as the same exception type. The path
        // is the document root whichever member failed; the message carries the detail.
        throw Engine::ConfigError("Templates/" + name + ".json", "$", e.what());
    } catch (const std::invalid_argument& e) {
        throw Engine::ConfigError("Templates/" + name + ".json", "$", e.what());
    }
}

void RegisterPlatformTemplates() {
    static const char* const names[] = {
        "ForestPlank", "ForestLog",     "ForestMossSlab", "StonesBlock",  "StonesFlatRock", "StonesSlab",
        "CastleFlagstone", "CastleDrawbridge", "CastleSlab", "TutorialPlank", "TutorialSlab", "TutorialStone",
    };
    for (const char* name : names) {
        const std::string n = name;
        // The name is captured by value because the builder runs later, when the loop's string is
        // gone.
        Engine::Templates::Register(n, [n](Engine::Transform* parent, const nlohmann::json& data) {
            return PlainPlatform(parent, data, n);
        });
    }
}

} // namespace Pellix::Platforms
