// The one place that knows where coroutine support lives: <coroutine> on g++ 12,
// <experimental/coroutine> (with -fcoroutines-ts) on the web build's clang 14.
#pragma once

#if !(__has_include(<coroutine>) && defined(__cpp_impl_coroutine)) && __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#endif
