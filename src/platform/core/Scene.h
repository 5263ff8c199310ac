#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

// A set of scene objects loaded and unloaded together. It owns its objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object at once (OnDisable, OnDestroy).
    ~Scene();

    const std::string& Name() const { return name_; }
    // A new active object in this scene, under `parent` (which must be in this scene) if given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    // The object at a path of names from a root ("Game/UI/PauseButton"), active or not.
    GameObject* Find(std::string_view path) const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Runtime;
    friend class GameObject;
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// A scene loaded in the background; IsDone() turns true once the new scene is active.
class SceneLoad {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.9f * static_cast<float>(framesWaited_) / 2.0f; }

private:
    friend class Runtime;
    std::string name_;
    int framesWaited_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Static facade over the current runtime.
class SceneManager {
public:
    // Registers (or replaces) the builder of a scene: it creates the scene's objects.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Unloads the active scene and builds the named one at the end of this frame.
    // An unknown name throws std::invalid_argument.
    static void LoadScene(const std::string& name);
    // The same, completing at the end of the next frame; the result reports completion.
    static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    static Scene& ActiveScene();
    // Moves a root object into the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* object);
};

} // namespace Pellix::Engine
