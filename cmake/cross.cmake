# The common part of the toolchain files for Debian's cross compilers. A target's file sets
# CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, PALPITE_CROSS_TRIPLET (the compilers' prefix) and
# the program CTest runs the target's programs through: PALPITE_QEMU, a qemu-user program, or
# CMAKE_CROSSCOMPILING_EMULATOR itself. Then it includes this one.
set(CMAKE_C_COMPILER ${PALPITE_CROSS_TRIPLET}-gcc${PALPITE_CROSS_SUFFIX})
set(CMAKE_CXX_COMPILER ${PALPITE_CROSS_TRIPLET}-g++${PALPITE_CROSS_SUFFIX})

# Headers and libraries from the target's directory only; programs run at build time from here.
set(CMAKE_FIND_ROOT_PATH /usr/${PALPITE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user takes the target's files from Debian's cross C library in /usr/TRIPLET, and
# LD_LIBRARY_PATH keeps the dynamic loader's own search there too. It would find first a
# multiarch C library of the same architecture, if this machine has one: another build of glibc,
# and with the two mixed a program that starts a thread crashes on armhf, hangs on arm64 and
# aborts on s390x.
if(PALPITE_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PALPITE_QEMU} -L /usr/${PALPITE_CROSS_TRIPLET}
        -E LD_LIBRARY_PATH=/usr/${PALPITE_CROSS_TRIPLET}/lib)
endif()
