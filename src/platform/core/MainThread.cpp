/*
 * Passes callables from posting threads to the thread that calls Drain. The waiting list is
 * touched under one mutex, while the batch taken out by Drain runs without it.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace Pellix::Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::vector<std::function<void()>> running; // reused so a quiet frame allocates nothing
};

Queue& Q() {
    static Queue q;
    return q;
}

} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(Q().mutex);
    Q().items.push_back(std::move(work));
}

void MainThread::Drain() {
    Queue& q = Q();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.items.empty()) return;
        // Running the batch outside the lock lets work call Post without deadlocking; what it
        // posts lands in items for the next Drain.
        q.running.swap(q.items);
    }
    for (auto& work : q.running) {
        if (work) work();
    }
    q.running.clear();
}

size_t MainThread::Pending() {
    std::lock_guard<std::mutex> lock(Q().mutex);
    return Q().items.size();
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(Q().mutex);
    Q().items.clear();
}

} // namespace Pellix::Engine
