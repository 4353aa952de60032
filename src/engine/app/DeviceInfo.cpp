/*
 * Works out physical memory in megabytes from the system's page count and page size, leaving 0 if
 * either query fails.
 */
#include "engine/app/DeviceInfo.h"

#include <unistd.h>

namespace engine {

DeviceInfo DeviceInfo::Detect() {
    DeviceInfo info;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        info.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return info;
}

}  // namespace engine
