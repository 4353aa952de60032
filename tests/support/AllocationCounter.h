#pragma once
#include <cstddef>

namespace support {

// Counts heap allocations made through operator new in this test binary, so tests can check
// that a hot path allocates nothing.
// Under AddressSanitizer the sanitizer owns operator new, so counting is off there.
class AllocationCounter {
public:
    static bool Available();
    static size_t Count();
};

}  // namespace support
