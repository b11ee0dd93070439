#pragma once
// The standard coroutine library, or libc++'s experimental one where a
// toolchain ships only that (the browser build's). Both sit on the same
// compiler machinery; the experimental names are lifted into std so that
// routines are written once against std::coroutine_handle.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
