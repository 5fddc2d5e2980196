// Timed sequences: C++20 coroutines owned by the component that starts them.
//
//   engine::Routine GameManager::CompletionSequence() {
//       co_await engine::Seconds(1);   // scaled seconds: a time scale of 0 holds it
//       completePanel->SetActive(true);
//   }
//   StartRoutine(CompletionSequence());
//
// A routine runs at once up to its first co_await, then the world resumes it on the main thread
// after the frame's per-frame steps, once its wait is over. It ends when it returns, when it is
// stopped by its handle, or when its owner's object is destroyed; a stopped routine never resumes.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        // What the routine waits for after its last suspension.
        enum class Wait { None, Seconds, Frame } wait = Wait::None;
        float seconds = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exceptions across the frame loop
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await Seconds(s): resume once s scaled seconds have passed (at the earliest the next frame).
struct Seconds {
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume after the next frame's per-frame steps.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

// Names one started routine; 0 names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
