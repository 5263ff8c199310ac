/*
 * Helpers with which templates read optional values and build their visible parts. A reader
 * returns the fallback when data is not an object or lacks the key, but a member that is present
 * and malformed fails instead. The node from Section can be passed on as data, so an absent
 * section leads to the same fallbacks.
 */
#include "content/TemplateParts.h"

#include "platform/core/GameObject.h"

namespace Pellix::PlatformContent::TemplateParts {

Engine::Vec3 VectorOf(const Engine::ConfigNode& data, const std::string& key, Engine::Vec3 fallback) {
    if (!data.Json().is_object() || !data.Has(key)) return fallback;
    const Engine::ConfigNode v = data[key];
    if (v.Size() != 3) v.Fail("expected [x, y, z]");
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()};
}

Engine::Color ColorOf(const Engine::ConfigNode& data, const std::string& key, Engine::Color fallback) {
    if (!data.Json().is_object() || !data.Has(key)) return fallback;
    const Engine::ConfigNode v = data[key];
    Engine::Color c;
    if (!Engine::Color::FromHex(v.AsString().c_str(), c)) v.Fail("expected a colour \"#RRGGBB\"");
    return c;
}

Engine::GameObject* AddPart(Engine::GameObject& parent, const std::string& name, Engine::PrimitiveMesh mesh,
                            Engine::Vec3 position, Engine::Vec3 scale, Engine::Vec3 rotation, Engine::Color color) {
    Engine::GameObject* part = Engine::GameObject::Create(name, &parent.GetTransform());
    // Placement is local, so the part is set relative to its parent and follows it.
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalScale(scale);
    part->GetTransform().SetLocalEulerAngles(rotation);
    part->AddComponent<Engine::MeshRenderer>(mesh, Engine::Material(color));
    return part;
}

Engine::ConfigNode Section(const Engine::ConfigNode& data, const std::string& key) {
    // Static, so the object still exists after the return if the node refers to it.
    static const nlohmann::json empty = nlohmann::json::object();
    // The path is extended although the member is absent: path "a" with key "b" gives "a.b", so a
    // later error names the right place.
    if (!data.Json().is_object() || !data.Has(key)) return Engine::ConfigNode(empty, data.File(), data.Path() + "." + key);
    return data[key];
}

} // namespace Pellix::PlatformContent::TemplateParts
