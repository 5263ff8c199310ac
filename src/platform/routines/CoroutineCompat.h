// The coroutine library types under their C++20 names. Standard libraries that ship only the
// Coroutines TS (libc++ 13, as in the web toolchain) keep them in std::experimental, where that
// compiler also looks for the promise traits; they are named into std here. Included only by
// Routine.h.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

// Symmetric transfer (await_suspend handing over the next coroutine) compiles to a tail call.
// WebAssembly without the tail-call feature (which older browsers lack, and which clang 14
// miscompiles at -Os) has none: there the awaiter resumes the next routine itself, one stack
// frame deeper per nesting level.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define PELLIX_SYMMETRIC_TRANSFER 0
#else
#define PELLIX_SYMMETRIC_TRANSFER 1
#endif
