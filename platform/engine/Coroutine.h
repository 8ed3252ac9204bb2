#pragma once
// The coroutine library types under one name, `coro::`: the standard <coroutine> where the
// library has it, and the same types from <experimental/coroutine> where it does not yet (the
// browser build's library), which the compiler accepts for C++20 coroutines all the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
