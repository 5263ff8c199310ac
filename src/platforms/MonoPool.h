#pragma once

#include "platform/assets/Templates.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Pellix::Pooling {

// A pool of objects of one template. T is a component on the template's root object with a public
// `Engine::Event<T*> OnReturn` that the object raises (with itself) when it goes back; the object
// deactivates itself. Idle objects are handed out last in, first out. Main thread only.
template <typename T>
class MonoPool {
public:
    explicit MonoPool(std::string templateName) : templateName(std::move(templateName)) {
        idle.reserve(8);
    }
    MonoPool(const MonoPool&) = delete;
    MonoPool& operator=(const MonoPool&) = delete;

    // An idle object (activated) or a new one from the template in the active scene's root.
    // The caller places and parents it. Throws ConfigError for an unknown template, and
    // std::logic_error when the template's root lacks a T.
    T* CreateObject() {
        while (!idle.empty()) {
            T* object = idle.back().Get();
            idle.pop_back();
            if (!object) continue; // destroyed while idle (its scene went)
            object->GetGameObject().SetActive(true);
            return object;
        }
        Engine::GameObject* root = Engine::Templates::Instantiate(templateName);
        T* object = root->GetComponent<T>();
        if (!object) {
            Engine::GameObject::Destroy(root);
            throw std::logic_error("[Pool] template '" + templateName + "' has no pooled component");
        }
        connections.push_back(object->OnReturn.Subscribe([this](T* returned) {
            if (returned) idle.emplace_back(returned);
        }));
        ++created;
        return object;
    }

    // Destroys every idle object; objects in play are not touched.
    void ClearPool() {
        for (auto& weak : idle) {
            if (T* object = weak.Get()) Engine::GameObject::Destroy(&object->GetGameObject());
        }
        idle.clear();
    }

    size_t IdleCount() const { return idle.size(); }
    size_t CreatedCount() const { return created; } // objects made from the template so far

private:
    std::string templateName;
    std::vector<Engine::Weak<T>> idle;
    std::vector<Engine::Connection> connections; // one per object made; gone with the pool
    size_t created = 0;
};

} // namespace Pellix::Pooling
