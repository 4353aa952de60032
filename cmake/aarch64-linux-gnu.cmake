# Cross build for 64-bit ARM Linux with Debian's cross compiler and its arm64 libraries
# (multiarch: headers in /usr/include, libraries in /usr/lib/aarch64-linux-gnu). The results run
# here under qemu-aarch64, which ctest and gtest discovery use as the emulator.
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# pkg-config must read the arm64 .pc files, never the host's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Programs (python3, bash, qemu) are the host's; libraries and packages only the target's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libc6:arm64 puts the arm64 loader in /lib and the libraries on its search path, so qemu needs
# no sysroot of its own.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
