#pragma once
#include <cstddef>

namespace support {

// Counts heap allocations made through operator new in this test binary, so tests can check
// that a hot path allocates nothing.
class AllocationCounter {
public:
    static size_t Count();
};

}  // namespace support
