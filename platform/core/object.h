#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kz {

// A generation-checked id of an engine object. Index 0 is never used, so a
// zero handle is the empty one.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

// Base of everything a Ref<T> can point at (game objects and components).
// Registering in the handle table on construction and leaving it on
// destruction is what makes every Ref to it read empty afterwards.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or null once it has been destroyed.
    static Object* resolve(Handle handle);
    // Objects alive now; tests use it to prove nothing leaked.
    static size_t liveCount();

private:
    Handle handle_;
};

}  // namespace kz
