// The replaced allocation functions live apart from every new expression, so
// that the compiler does not pair them up with its built-in ones. Every form
// is replaced, so that whatever the libraries in the process (Mesa's shader
// compiler among them) allocate with is freed by the same hand.
#include "tests/platform/render/gl/allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
long gAllocations = 0;

void* allocate(std::size_t size, std::size_t alignment) {
    if (gCounting) ++gAllocations;
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = allocate(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace kz::test {

void startCountingAllocations() {
    gAllocations = 0;
    gCounting = true;
}

long stopCountingAllocations() {
    gCounting = false;
    return gAllocations;
}

}  // namespace kz::test
