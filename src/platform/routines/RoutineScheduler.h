#pragma once

#include "platform/routines/Routine.h"

#include <memory>
#include <vector>

namespace Pellix::Engine {

class Component;

struct RoutineSlot {
    uint32_t index = 0;
    uint32_t generation = 1;
    uint64_t started = 0;       // the scheduler's count of starts when this routine started
    bool used = false;
    bool running = false;       // inside resume(): stopping is deferred to the next suspension
    bool stopRequested = false;
    Routine::Handle top;        // owned: destroying it destroys any nested routine frames
    Routine::Handle current;    // the innermost routine, the one that waits
    WaitKind wait = WaitKind::None;
    double until = 0;           // game or host seconds, by wait kind
    uint64_t waitFrame = 0;     // frame in which the wait began
    bool waitAfterEndPhase = false;
    std::function<bool()> predicate;
    RoutineHandle awaited;
    Component* owner = nullptr; // stopped before its owner goes, so never dangling
};

// Runs every started routine, those due in a phase in the order they started. Main thread
// only. Slots are recycled: a frame of waiting routines allocates nothing.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Runs the routine at once up to its first wait. A routine that ends at once returns the
    // handle of an ended routine. An empty routine returns a null handle.
    RoutineHandle Start(Routine routine, Component* owner);
    // Stops a routine; null and ended handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool Running(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Runtime only: the routine phase (after Update) and the end-of-frame phase.
    void ResumeRoutinePhase();
    void ResumeEndOfFramePhase();
    bool InEndOfFramePhase() const { return inEndPhase_; }

private:
    // Routines that are due resume in the order they started, never in the order of their slots:
    // which slot a routine gets depends on everything that ran before (earlier runs, menus),
    // and the same inputs must play the same way whatever came before them.
    struct Started {
        uint32_t index;
        uint64_t started;
    };

    void Resume(RoutineSlot& slot);
    void Release(RoutineSlot& slot);
    RoutineSlot* Find(RoutineHandle handle) const;
    // The slot of order_'s entry i while it holds the routine the entry was made for.
    RoutineSlot* Live(size_t i) const;
    // Drops the entries of ended routines (between phases only).
    void Compact();

    std::vector<std::unique_ptr<RoutineSlot>> slots_; // heap slots: stable while new ones start
    std::vector<uint32_t> free_;
    std::vector<Started> order_; // in start order; an ended routine's entry stays until Compact
    uint64_t starts_ = 0;
    bool inEndPhase_ = false;
    bool pastEndPhase_ = false;
};

} // namespace Pellix::Engine
