# s390x, 64-bit and big-endian.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(PALPITE_CROSS_TRIPLET s390x-linux-gnu)
set(PALPITE_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
