/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared counter
 * per allocation.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_allocations{0};
}

#if defined(__SANITIZE_ADDRESS__)
#define CITYCAB_COUNT_ALLOCATIONS 0
#else
#define CITYCAB_COUNT_ALLOCATIONS 1
#endif

namespace support {
bool AllocationCounter::Available() { return CITYCAB_COUNT_ALLOCATIONS != 0; }
size_t AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace support

#if CITYCAB_COUNT_ALLOCATIONS
// The replaceable global allocation functions, counting each call.
void* operator new(std::size_t size) {
    // Relaxed is enough: only the total matters, not its order against other memory.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the scalar form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
