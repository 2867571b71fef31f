#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace kz {

class Behaviour;

// Runs the started routines of one world. Each started routine (with every
// routine it awaits) occupies one slot until it ends or is stopped.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the handle is stale if it ended there.
    RoutineHandle start(Behaviour& owner, Routine routine);
    // Ends the routine wherever it waits; a running one ends at its next wait.
    void stop(RoutineHandle handle);
    void stopAll(Behaviour& owner);
    bool isRunning(RoutineHandle handle) const;
    size_t activeCount() const { return active_; }
    // True while a routine runs (started or resumed).
    bool running() const { return runningDepth_ > 0; }

    // Resumes every routine whose wait is over (the frame loop's routine phase).
    void resumeDue();

    // Called by the awaiters of the routine running in `slot`.
    void suspendFor(uint32_t slot, std::coroutine_handle<> leaf, float seconds, bool realtime);
    void suspendFrame(uint32_t slot, std::coroutine_handle<> leaf);

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        // A handle: a routine may outlive its owner's memory while it runs.
        Ref<Behaviour> owner;
        double wake = 0.0;
        int64_t readyFrame = 0;
        uint32_t generation = 1;
        bool realtime = false;
        bool running = false;
        bool killed = false;
    };

    void run(uint32_t index);
    void release(uint32_t index);
    bool due(const Slot& slot) const;

    std::vector<Slot> slots_{1};  // slot 0 is the empty handle
    std::vector<uint32_t> freeSlots_;
    size_t active_ = 0;
    int runningDepth_ = 0;  // routines start routines
};

}  // namespace kz
