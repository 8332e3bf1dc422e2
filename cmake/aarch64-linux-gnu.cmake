# 64-bit ARM, Debian's arm64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PALPITE_CROSS_TRIPLET aarch64-linux-gnu)
set(PALPITE_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
