# 32-bit ARM with hardware floating point, Debian's armhf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(PALPITE_CROSS_TRIPLET arm-linux-gnueabihf)
set(PALPITE_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
