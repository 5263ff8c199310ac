#pragma once

#include <memory>

namespace Pellix::Engine {

// Shared by an object and every weak reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of scene objects and components: gives them a life token for weak references.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    // False once the object has been destroyed (at the end of the frame that asked for it).
    bool Alive() const { return token_->alive; }
    // True from Destroy() until the end of the frame, when the object goes.
    bool DestroyPending() const { return destroyPending_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    void MarkGone() { token_->alive = false; }
    friend class Runtime;
    friend class Scene;
    friend class GameObject;
    bool destroyPending_ = false;

private:
    std::shared_ptr<LifeToken> token_;
};

// A weak reference to a scene object or component: Get() answers nullptr ("gone") once the
// object is destroyed. Copying it allocates nothing.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : token_(object ? object->Token() : nullptr), ptr_(object) {}
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Gone() const { return Get() == nullptr; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

// A weak reference to a scene object or component seen through an interface it implements (an
// interface that is no Object itself): Get() answers nullptr once the object is destroyed.
template <typename I>
class WeakAs {
public:
    WeakAs() = default;
    template <typename T>
    WeakAs(T* object) : owner_(object), ptr_(object) {}
    I* Get() const { return owner_.Get() ? ptr_ : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Weak<Object> owner_;
    I* ptr_ = nullptr;
};

} // namespace Pellix::Engine
