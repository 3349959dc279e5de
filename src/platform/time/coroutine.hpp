// The one place that includes the coroutine header, so toolchains that keep it
// elsewhere need a change here only. The web toolchain's libc++ still has it under
// experimental/ (the compiler looks its traits up there); the engine names the
// standard ones.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
