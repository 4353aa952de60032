#pragma once

namespace engine {

// Facts about the device the game runs on. The command line can override each one, so that the
// low-memory path can be tried on any machine.
struct DeviceInfo {
    int systemMemoryMB = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160;

    // Memory from the operating system; screen values stay at the defaults above until a window
    // reports its own.
    static DeviceInfo Detect();
};

}  // namespace engine
