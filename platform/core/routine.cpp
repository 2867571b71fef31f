/*
 * Passes control between coroutines: awaiting a routine starts it inside the caller's chain and
 * its end resumes the caller, while waits are handed to the scheduler under the slot that the
 * whole chain shares.
 */
#include "platform/core/routine.h"

#include "platform/core/routine_scheduler.h"

namespace kz {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // An awaited routine hands control back to its caller; a root one stops
    // here and the scheduler frees it.
    if (auto parent = h.promise().parent) return parent;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    // Copied down at each await, so a wait at any depth finds the scheduler and slot that start()
    // set on the root.
    child.scheduler = caller.promise().scheduler;
    child.slot = caller.promise().slot;
    child.parent = caller;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->suspendFor(h.promise().slot, h, seconds, realtime);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->suspendFrame(h.promise().slot, h);
}

}  // namespace kz
