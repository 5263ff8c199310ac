#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pellix::Engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
} // namespace detail

// An owned subscription: disconnects when destroyed or reset. Move-only.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->Disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

// A multicast callback raised synchronously. Listeners are called in subscription order.
// Subscribing or disconnecting while the event is being raised is safe: a listener removed during
// a raise is not called afterwards; one added during a raise is first called by the next raise.
// Raising allocates nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener; it stays until the returned connection is destroyed.
    Connection Subscribe(Handler handler) {
        const uint64_t id = ++core_->nextId;
        core_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler)}));
        return Connection(core_, id);
    }

    void Invoke(Args... args) {
        // Keep the core alive even if a listener destroys the owner of this event.
        std::shared_ptr<Core> core = core_;
        core->depth++;
        const size_t count = core->slots.size();
        for (size_t i = 0; i < count; ++i) {
            // Slots live on the heap, so a listener that subscribes (growing the vector) does not
            // move the handler that is running.
            Slot& slot = *core->slots[i];
            if (slot.id != 0 && slot.handler) slot.handler(args...);
        }
        if (--core->depth == 0 && core->dirty) core->Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& s : core_->slots) n += s->id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct Core final : detail::EventCore {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        void Disconnect(uint64_t id) override {
            for (auto& s : slots) {
                if (s->id == id) {
                    s->id = 0;
                    if (depth > 0) {
                        dirty = true; // the handler may be running right now: free it later
                    } else {
                        Compact();
                    }
                    return;
                }
            }
        }
        void Compact() {
            dirty = false;
            size_t w = 0;
            for (size_t r = 0; r < slots.size(); ++r) {
                if (slots[r]->id == 0) continue;
                if (w != r) slots[w] = std::move(slots[r]);
                ++w;
            }
            slots.resize(w);
        }
    };
    std::shared_ptr<Core> core_;
};

} // namespace Pellix::Engine
