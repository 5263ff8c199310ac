#include "platform/core/WorkAhead.h"

namespace Pellix::Engine {

WorkAhead::WorkAhead(std::vector<std::function<void()>> jobs) : jobs_(std::move(jobs)) {
#ifdef __EMSCRIPTEN__
    return; // the web build has no threads: each user does its own work
#endif
    worker_ = std::thread([this] {
        for (const std::function<void()>& job : jobs_) {
            if (stop_.load(std::memory_order_relaxed)) return;
            if (job) job();
        }
    });
}

WorkAhead::~WorkAhead() {
    Stop();
    if (worker_.joinable()) worker_.join();
}

void WorkAhead::Wait() {
    if (worker_.joinable()) worker_.join();
}

} // namespace Pellix::Engine
