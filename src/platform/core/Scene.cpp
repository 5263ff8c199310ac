/*
 * Owns objects in one flat vector whatever their depth; the tree itself lives in the transforms,
 * so root lookups filter on a null parent. Take and Adopt move ownership between scenes, and Take
 * is also how Runtime removes a destroyed object. The SceneManager functions forward to
 * Runtime::Current(), which throws when no runtime exists.
 */
#include "platform/core/Scene.h"

#include "platform/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace Pellix::Engine {

Scene::~Scene() {
    // Roots first; DestroyNow removes children with their parent.
    while (!objects_.empty()) {
        // DestroyNow shrinks objects_ through Take, so the last entry is fetched afresh each round
        // and followed up to its root.
        GameObject* root = objects_.back().get();
        while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->GetGameObject();
        if (Runtime::Exists() && root->Alive()) {
            Runtime::Current().DestroyNow(root);
        } else {
            objects_.clear(); // no runtime left to deliver callbacks
        }
    }
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (parent && &parent->GetGameObject().OwnerScene() != this) {
        throw std::invalid_argument("Scene::CreateObject: parent belongs to another scene");
    }
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    // Passing false keeps the local values, placing the new object relative to its parent.
    if (parent) object->GetTransform().SetParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->GetTransform().Parent() && !o->DestroyPending()) roots.push_back(o.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "Game/UI/PauseButton" the head is "Game" and the rest goes to Transform::Find; without a
    // slash the head is the whole path.
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->GetTransform().Parent() || o->DestroyPending() || o->Name() != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // A miss moves on to the next root, since several may share a name.
        if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // Erasing in place keeps the order that RootObjects reports.
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // DestroyNow finds the owning list through scene_, so both must change together.
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Runtime::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return Runtime::Current().IsSceneRegistered(name); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
Scene& SceneManager::ActiveScene() { return Runtime::Current().ActiveScene(); }
void SceneManager::DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }

} // namespace Pellix::Engine
