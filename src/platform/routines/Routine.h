// Engine routines: step functions written as C++20 coroutines, resumed by the runtime.
//
// Tick contract (one frame): input -> fixed steps (FixedUpdate, physics) -> Update -> routines -> LateUpdate
// -> end-of-frame routines -> main-thread queue -> deferred destruction.
//   - A started routine runs at once, inside StartRoutine, up to its first co_await.
//   - co_await NextFrame{}            resumes in the routine phase of the next frame.
//   - co_await WaitForSeconds{s}      resumes in the first routine phase at which s seconds of game
//                                     time (scaled by Time::TimeScale) have passed; never the same frame.
//   - co_await WaitForSecondsRealtime{s}  the same in host (unscaled) seconds.
//   - co_await WaitForEndOfFrame{}    resumes in the end-of-frame phase (this frame's if not past it).
//   - co_await WaitUntil{pred}        resumes in the first routine phase, from the next frame on,
//                                     at which pred() is true.
//   - co_await SomeRoutine()          runs the nested routine in place; resumes when it ends.
//   - co_await handle                 (a RoutineHandle) resumes once that routine has ended.
// A routine whose owner component is destroyed or deactivated, or that is stopped through its
// handle, never resumes again; its frame (and the locals in it) is destroyed.
// The only header that includes the coroutine library (through CoroutineCompat.h).
#pragma once

#include "platform/routines/CoroutineCompat.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Pellix::Engine {

class RoutineScheduler;
struct RoutineSlot;

// Identifies a started routine. A default handle is null; handles of ended routines stay valid
// to pass around and answer Running() == false.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 = null
    bool IsNull() const { return generation == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

#if PELLIX_SYMMETRIC_TRANSFER
using TransferResult = std::coroutine_handle<>; // the routine to run next
#else
using TransferResult = void; // the awaiter has run the next routine itself
#endif

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            TransferResult await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        TransferResult await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {handle_}; }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Routine };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds);
void SetWaitUntil(Routine::Handle h, std::function<bool()> predicate);
void SetWaitRoutine(Routine::Handle h, RoutineHandle other);
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::GameSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// The predicate is stored until it answers true; a lambda capturing one or two pointers
// is stored without allocating.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h, std::move(predicate)); }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    RoutineHandle other;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const { detail::SetWaitRoutine(h, other); }
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle other) { return {other}; }

} // namespace Pellix::Engine
