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
