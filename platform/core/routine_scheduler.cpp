/*
 * Keeps each started routine in a slot and resumes it when its wait is over. start() fills a slot
 * and runs the coroutine to its first wait; the awaiters then record the leaf and wake time,
 * resumeDue() picks the due slots, and run() releases a slot once its routine is done or killed.
 * Slots are reused, so a handle counts only while its generation matches. Coroutine code can start
 * routines and so move the slot vector.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kz {

namespace {
// Accumulated frame times drift by float rounding; a wait that is due within
// this margin resumes now rather than a frame late.
constexpr double kWakeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].root) release(i);
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::warning("routine",
                     "cannot start a routine on inactive object \"" + owner.gameObject().name + "\"");
        return {};
    }
    // Its routines were ended already; a new one would outlive it.
    if (owner.destroying_) {
        Log::warning("routine",
                     "cannot start a routine on \"" + owner.gameObject().name + "\" while it is destroyed");
        return {};
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.root = routine.release();
    slot.root.promise().scheduler = this;
    slot.root.promise().slot = index;
    slot.leaf = slot.root;
    slot.owner = &owner;
    slot.killed = false;
    ++active_;
    // Made and listed before run(): a routine that ends at once is released there, which takes the
    // handle off the owner's list and leaves the returned copy stale.
    RoutineHandle handle{index, slot.generation};
    owner.routines_.push_back(handle);
    run(index);
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    Slot& slot = slots_[handle.index];
    // A coroutine may not be destroyed while it executes, so a running one is only marked and
    // run() releases it after it suspends.
    if (slot.running)
        slot.killed = true;
    else
        release(handle.index);
}

void RoutineScheduler::stopAll(Behaviour& owner) {
    // Copy: releasing edits the owner's list.
    std::vector<RoutineHandle> handles = owner.routines_;
    for (RoutineHandle h : handles) stop(h);
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation && slot.root && !slot.killed;
}

bool RoutineScheduler::due(const Slot& slot) const {
    if (!slot.root || slot.running || slot.killed) return false;
    if (Time::frameCount() < slot.readyFrame) return false;
    double now = slot.realtime ? Time::unscaledTime() : Time::time();
    // wait(0.5f) awaited at 2.0 sets wake to 2.5, and a clock at 2.4999995 already counts as due.
    return now + kWakeTolerance >= slot.wake;
}

void RoutineScheduler::resumeDue() {
    // Routines started during this phase already ran to their first wait.
    const size_t count = slots_.size();
    for (uint32_t i = 1; i < count; ++i)
        if (due(slots_[i])) run(i);
}

void RoutineScheduler::suspendFor(uint32_t index, std::coroutine_handle<> leaf, float seconds,
                                  bool realtime) {
    Slot& slot = slots_[index];
    slot.leaf = leaf;
    slot.realtime = realtime;
    slot.wake = (realtime ? Time::unscaledTime() : Time::time()) + std::max(seconds, 0.0f);
    slot.readyFrame = Time::frameCount() + 1;
}

void RoutineScheduler::suspendFrame(uint32_t index, std::coroutine_handle<> leaf) {
    Slot& slot = slots_[index];
    slot.leaf = leaf;
    slot.realtime = false;
    slot.wake = 0.0;
    slot.readyFrame = Time::frameCount() + 1;
}

void RoutineScheduler::run(uint32_t index) {
    slots_[index].running = true;
    ++runningDepth_;
    // Resumes the innermost routine, not the root; if it ends, FinalAwaiter continues its parent
    // within this same call.
    slots_[index].leaf.resume();
    --runningDepth_;
    // The routine may have started others: the vector may have moved.
    Slot& slot = slots_[index];
    slot.running = false;
    if (slot.killed || slot.root.done()) release(index);
}

void RoutineScheduler::release(uint32_t index) {
    Slot& slot = slots_[index];
    // Copied out because the slot is freed before the frame is destroyed; destructors run by that
    // may start routines, which can reuse the slot or move the vector.
    Routine::Handle root = slot.root;
    Behaviour* owner = slot.owner.get();
    RoutineHandle handle{index, slot.generation};
    slot.root = {};
    slot.leaf = {};
    slot.owner.reset();
    slot.killed = false;
    // Makes old handles stale; a wrap skips 0, the generation of a default handle.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(index);
    --active_;
    if (owner) std::erase(owner->routines_, handle);
    // Last: destroying the frame runs destructors of its locals.
    root.destroy();
}

}  // namespace kz
