/*
 * Runs routines as coroutine frames held in reusable slots. Start takes over a frame and runs it
 * to its first wait; the awaiters write into the slot what it waits for, and the two phase methods
 * walk order_ in start order and resume what is due. Nested routines share their outermost
 * routine's slot, where top is the outermost frame and current the one to resume. Resume releases
 * the slot once top has finished or a stop was asked for. Releasing raises the slot's generation,
 * so old handles no longer match.
 */
#include "platform/routines/RoutineScheduler.h"

#include "platform/core/Time.h"

#include <stdexcept>

namespace Pellix::Engine {

TransferResult Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Must come before the transfer: the parent may run on, wait again or destroy this frame.
        if (p.slot) p.slot->current = p.continuation;
#if PELLIX_SYMMETRIC_TRANSFER
        return p.continuation;
#else
        p.continuation.resume(); // may destroy this routine: nothing of it is touched after
        return;
#endif
    }
#if PELLIX_SYMMETRIC_TRANSFER
    // The outermost routine has nobody to continue, so control goes back to whoever called resume,
    // which then sees top as done.
    return std::noop_coroutine();
#endif
}

// The child has not run yet, as it suspends at its start, so it gets its slot and continuation
// before its first line. If A awaits B and B awaits C, top stays A and current becomes C; when C
// ends, B continues.
TransferResult Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineSlot* slot = parent.promise().slot;
    child.promise().slot = slot;
    child.promise().continuation = parent;
    if (slot) slot->current = child;
#if PELLIX_SYMMETRIC_TRANSFER
    return child;
#else
    // A child that ends without waiting resumes the parent inside this call, and the parent's
    // frame, which holds this awaiter, may be gone on return. Nothing may follow here.
    child.resume();
#endif
}

namespace detail {

static RoutineSlot& SlotOf(Routine::Handle h) {
    RoutineSlot* slot = h.promise().slot;
    // Thrown inside the awaiting routine; unless that routine catches it, unhandled_exception ends
    // the program.
    if (!slot) throw std::logic_error("a routine waited without being started by a component");
    slot->current = h;
    return *slot;
}

// Deadlines are absolute: waiting 2 seconds at game time 10 stores 12. waitFrame holds the wait
// back until a later frame's routine phase, even for 0 seconds.
void SetWait(Routine::Handle h, WaitKind kind, double seconds) {
    RoutineSlot& slot = SlotOf(h);
    slot.wait = kind;
    slot.waitFrame = Time::FrameCount();
    slot.waitAfterEndPhase = RoutineScheduler::Instance().InEndOfFramePhase();
    if (kind == WaitKind::GameSeconds) slot.until = Time::GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) slot.until = Time::RealTime() + seconds;
}

void SetWaitUntil(Routine::Handle h, std::function<bool()> predicate) {
    RoutineSlot& slot = SlotOf(h);
    slot.wait = WaitKind::Until;
    slot.waitFrame = Time::FrameCount();
    slot.predicate = std::move(predicate);
}

void SetWaitRoutine(Routine::Handle h, RoutineHandle other) {
    RoutineSlot& slot = SlotOf(h);
    slot.wait = WaitKind::Routine;
    slot.waitFrame = Time::FrameCount();
    slot.awaited = other;
}

} // namespace detail

// A null, ended or stopping routine counts as finished, so awaiting it goes on without suspending.
bool RoutineAwaiter::await_ready() const { return !RoutineScheduler::Instance().Running(other); }

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // Slots are allocated one by one because promises keep pointers to them, which must
        // survive the growth of slots_.
        slots_.push_back(std::make_unique<RoutineSlot>());
        slots_.back()->index = index;
        free_.reserve(slots_.size());
    }
    RoutineSlot& slot = *slots_[index];
    slot.started = ++starts_;
    order_.push_back({index, slot.started});
    slot.used = true;
    slot.top = slot.current = h;
    slot.owner = owner;
    slot.wait = WaitKind::None;
    slot.stopRequested = false;
    h.promise().slot = &slot;
    // Taken before the first run: a routine that ends at once has its slot's generation raised,
    // and this handle then correctly answers as not running.
    const RoutineHandle handle{index, slot.generation};
    Resume(slot);
    return handle;
}

RoutineSlot* RoutineScheduler::Find(RoutineHandle handle) const {
    if (handle.IsNull() || handle.index >= slots_.size()) return nullptr;
    RoutineSlot* slot = slots_[handle.index].get();
    return slot->used && slot->generation == handle.generation ? slot : nullptr;
}

// An entry outlives its routine until the next Compact, and its slot may have been reused by then;
// the start number tells the two apart.
RoutineSlot* RoutineScheduler::Live(size_t i) const {
    const Started& entry = order_[i];
    RoutineSlot* slot = slots_[entry.index].get();
    return slot->used && slot->started == entry.started ? slot : nullptr;
}

// Keeps the start order. It runs only before a phase's loop, since moving entries during the walk
// would skip or repeat routines.
void RoutineScheduler::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (Live(i)) order_[kept++] = order_[i];
    }
    order_.resize(kept);
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    const RoutineSlot* slot = Find(handle);
    return slot && !slot->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s->used && !s->stopRequested ? 1 : 0;
    return n;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineSlot* slot = Find(handle);
    if (!slot) return;
    // A frame can't be destroyed while its code is on the stack, as when a routine stops itself,
    // so Resume releases it once it has suspended.
    if (slot->running) {
        slot->stopRequested = true;
    } else {
        Release(*slot);
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (const auto& s : slots_) {
        if (!s->used || s->owner != owner) continue;
        if (s->running) {
            s->stopRequested = true;
        } else {
            Release(*s);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (const auto& s : slots_) {
        if (!s->used) continue;
        if (s->running) {
            s->stopRequested = true;
        } else {
            Release(*s);
        }
    }
}

void RoutineScheduler::Release(RoutineSlot& slot) {
    Routine::Handle top = slot.top;
    slot.used = false;
    slot.top = slot.current = {};
    slot.predicate = nullptr;
    slot.owner = nullptr;
    slot.wait = WaitKind::None;
    // 0 is reserved for null handles, so the count skips it when it wraps.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(slot.index); // capacity reserved when the slot was made: no allocation
    // Destroying the frame runs the destructors of its locals, which may stop other routines:
    // the slot is already free, so nothing reaches it again.
    if (top) top.destroy();
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    // Cleared before resuming, because the routine's next wait is written during the call.
    slot.wait = WaitKind::None;
    slot.running = true;
    slot.current.resume();
    slot.running = false;
    if (slot.stopRequested || slot.top.done()) Release(slot);
}

void RoutineScheduler::ResumeRoutinePhase() {
    const uint64_t frame = Time::FrameCount();
    const double game = Time::GameTime();
    const double real = Time::RealTime();
    pastEndPhase_ = false;
    Compact();
    // Routines started during the phase come after `count` and wait for the next frame.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot* live = Live(i);
        if (!live) continue;
        RoutineSlot& slot = *live;
        // A wait begun in this frame is left alone: NextFrame awaited in frame 7 is due in frame
        // 8.
        if (slot.running || slot.waitFrame >= frame) continue;
        bool due = false;
        switch (slot.wait) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameSeconds: due = game >= slot.until; break;
        case WaitKind::RealSeconds: due = real >= slot.until; break;
        case WaitKind::Until: due = !slot.predicate || slot.predicate(); break;
        // If the awaited routine ends earlier in this same walk, the waiting one resumes in the
        // same phase; if it comes later in start order, one frame later.
        case WaitKind::Routine: due = !Running(slot.awaited); break;
        case WaitKind::EndOfFrame:
        case WaitKind::None: break;
        }
        if (due) {
            // Dropped before the resume, as clearing it afterwards would wipe the predicate of a
            // new wait.
            slot.predicate = nullptr;
            Resume(slot);
        }
    }
}

// Here a wait from the same frame may be due: one stored in frame 7 with waitAfterEndPhase false
// resumes in frame 7, and with it true in frame 8. Routines started during the walk lie beyond
// count and are not visited.
void RoutineScheduler::ResumeEndOfFramePhase() {
    const uint64_t frame = Time::FrameCount();
    inEndPhase_ = true;
    Compact();
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot* live = Live(i);
        if (!live) continue;
        RoutineSlot& slot = *live;
        if (slot.running || slot.wait != WaitKind::EndOfFrame) continue;
        // A wait begun in this frame's end phase belongs to the next frame's.
        if (slot.waitFrame == frame && slot.waitAfterEndPhase) continue;
        Resume(slot);
    }
    inEndPhase_ = false;
}

} // namespace Pellix::Engine
