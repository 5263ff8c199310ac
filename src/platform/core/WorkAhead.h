// Work done on one worker thread ahead of the moment it is needed: pictures a scene will show,
// clips it will play. Each job must be safe to run beside the main thread and must leave its
// result where its user finds it whether or not the job has run (a user who comes first does
// the work itself, or waits for the job doing it). The web build has no threads: nothing runs
// ahead there and every user does its own work.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace Pellix::Engine {

class WorkAhead {
public:
    // Starts running `jobs` in order.
    explicit WorkAhead(std::vector<std::function<void()>> jobs);
    // Stops after the job running now, waiting for it; the jobs not begun never run.
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;
    // Blocks until every job has run (tests, benchmarks).
    void Wait();
    // Asks the worker to stop after the job running now, without waiting for it.
    void Stop() { stop_.store(true, std::memory_order_relaxed); }

private:
    std::vector<std::function<void()>> jobs_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace Pellix::Engine
