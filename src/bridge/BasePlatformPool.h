#pragma once

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Pooling {

// A source of platforms. A platform keeps a shared reference to the pool that handed it out; once
// the pool is destroyed, a platform coming back destroys itself instead of being pooled.
class BasePlatformPool {
public:
    virtual ~BasePlatformPool() = default;
    // A platform (inactive until its Spawn), or nullptr when the pool has none to give.
    virtual Platforms::Platform* GetObject() = 0;
    // Called by Platform::ReturnToPool while the pool is not destroyed.
    virtual void ReturnObject(Platforms::Platform* platform) = 0;
    // Destroyed := true; subclasses also drop their idle platforms.
    virtual void DestroyPool() { destroyed = true; }
    bool Destroyed() const { return destroyed; }

private:
    bool destroyed = false;
};

} // namespace Pellix::Pooling
