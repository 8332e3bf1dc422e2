# 64-bit Windows with MinGW-w64, the posix threading flavour; the tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PALPITE_CROSS_TRIPLET x86_64-w64-mingw32)
set(PALPITE_CROSS_SUFFIX -posix)
set(CMAKE_RC_COMPILER ${PALPITE_CROSS_TRIPLET}-windres)
# Without address-space randomisation, which now and then takes what wine maps at a fixed address.
set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R wine)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
