/*
 * Keeps a map from name to slot, under one mutex, where a worker's job and the thread that needs
 * the picture meet. Job reserves the slot and returns a closure sharing it; the closure and Take
 * both check and move the slot's state under the lock, so whichever comes first does the drawing.
 * Painting runs with the lock released, and a taker that comes midway waits on the condition
 * variable.
 */
#include "platform/render/PicturesAhead.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Pellix::Engine::PicturesAhead {
namespace {

struct Slot {
    enum class State { Waiting, Drawing, Done, Dropped } state = State::Waiting;
    std::optional<Picture> picture;
};

struct Store {
    std::mutex mutex;
    std::condition_variable drawn;
    std::map<std::string, std::shared_ptr<Slot>> slots;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

std::function<void()> Job(std::string name, Painter paint) {
    Store& store = TheStore();
    auto slot = std::make_shared<Slot>();
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        std::shared_ptr<Slot>& held = store.slots[name];
        if (held) held->state = Slot::State::Dropped; // a job still to run for it draws nothing
        held = slot;
    }
    return [slot, paint = std::move(paint)] {
        Store& s = TheStore();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (slot->state != Slot::State::Waiting) return;
            slot->state = Slot::State::Drawing;
        }
        Picture picture = paint();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            slot->picture.emplace(std::move(picture));
            // A job replaced under its name while it drew is already Dropped and stays so.
            if (slot->state == Slot::State::Drawing) slot->state = Slot::State::Done;
        }
        // Waiters for different slots share this condition variable, so waking just one could wake
        // the wrong one.
        s.drawn.notify_all();
    };
}

Picture Take(const std::string& name, const Painter& paint) {
    Store& store = TheStore();
    std::unique_lock<std::mutex> lock(store.mutex);
    auto it = store.slots.find(name);
    if (it == store.slots.end()) {
        lock.unlock();
        return paint();
    }
    std::shared_ptr<Slot> slot = it->second;
    // Off the map before the wait, so a second Take of this name paints for itself; the local
    // pointer keeps the slot alive.
    store.slots.erase(it);
    if (slot->state == Slot::State::Waiting) {
        // Not begun: drawing it here is sooner than waiting for the jobs before it.
        slot->state = Slot::State::Dropped;
        lock.unlock();
        return paint();
    }
    store.drawn.wait(lock, [&] { return slot->state != Slot::State::Drawing; });
    if (slot->state != Slot::State::Done || !slot->picture) {
        lock.unlock();
        return paint();
    }
    slot->state = Slot::State::Dropped;
    Picture picture = std::move(*slot->picture);
    slot->picture.reset();
    return picture;
}

size_t Pending() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.slots.size();
}

void Clear() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    for (auto& [name, slot] : store.slots) {
        // A slot being drawn is left alone: its job shares ownership and finishes into it unseen.
        if (slot->state == Slot::State::Waiting) slot->state = Slot::State::Dropped;
    }
    store.slots.clear();
}

} // namespace Pellix::Engine::PicturesAhead
