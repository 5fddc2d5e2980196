// The one place that includes the coroutine header, and everything else includes this shim.
//
// Some standard libraries (the browser toolchain's libc++) ship only <experimental/coroutine>,
// while their compiler already implements C++20 coroutines and looks for the library's types in
// `std` first. Falling back to the experimental header makes that compiler warn at every co_await
// that the experimental names are deprecated and soon gone. So where <coroutine> is missing, the
// few C++20 types the engine needs are declared here in `std`, on the compiler's own coroutine
// builtins, as <coroutine> declares them; the experimental header is never included, because the
// compiler refuses a program that has both.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace std {

template <class R, class = void>
struct seasons_coroutine_promise_type {};
template <class R>
struct seasons_coroutine_promise_type<R, void_t<typename R::promise_type> > {
    using promise_type = typename R::promise_type;
};
template <class R, class... Args>
struct coroutine_traits : seasons_coroutine_promise_type<R> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

private:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        h.frame_ = __builtin_coro_promise(
            std::addressof(const_cast<remove_cv_t<Promise>&>(promise)), alignof(Promise), true);
        return h;
    }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(frame_);
    }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }

private:
    void* frame_ = nullptr;
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};
struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif

namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
