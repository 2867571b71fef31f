#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace kz {

class RoutineScheduler;

// A timed routine: a C++20 coroutine owned by the component that starts it.
//   Routine Door::open() { co_await wait(0.5f); ... co_await nextFrame(); }
// It does nothing until started with Behaviour::startRoutine; a routine may
// also `co_await` another Routine, which runs to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;               // the scheduler slot of the whole chain
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the caller's chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    // Hands the frame over to the scheduler that will own it.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; stale once that routine has ended.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// `co_await wait(s)`: resume after s seconds of scaled time, and never in the
// frame it was awaited (so wait(0) is one frame).
struct WaitSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// `co_await nextFrame()`: resume in the next frame's routine phase.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of scaled time [Limit: >= 0]; frozen while the time scale is 0.
inline WaitSeconds wait(float seconds) {
    return {seconds, false};
}
// Seconds of unscaled time: runs on while the game is paused.
inline WaitSeconds waitRealtime(float seconds) {
    return {seconds, true};
}
inline WaitNextFrame nextFrame() {
    return {};
}

}  // namespace kz
