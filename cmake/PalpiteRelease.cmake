# PALPITE_STATIC, the static Linux release, which palpite_hardening links with -static-pie: the
# program loads no shared library.

option(PALPITE_STATIC "Link the program with -static-pie and pack it with `cpack -G TGZ`" OFF)

if(PALPITE_STATIC AND NOT PALPITE_ELF)
    message(FATAL_ERROR "PALPITE_STATIC builds the static Linux release: it needs an ELF system")
endif()
if(PALPITE_STATIC)
    # Said now rather than at the link: a C library built without it has no rcrt1.o.
    include(CheckLinkerFlag)
    check_linker_flag(CXX -static-pie PALPITE_LINKS_STATIC_PIE)
    if(NOT PALPITE_LINKS_STATIC_PIE)
        message(FATAL_ERROR "PALPITE_STATIC: ${CMAKE_CXX_COMPILER} cannot link with -static-pie")
    endif()
endif()
# GCC drops -pie when -static comes too, and links the program at a fixed address.
if(PALPITE_HARDENING AND NOT WIN32 AND CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
    message(FATAL_ERROR "-static in CMAKE_EXE_LINKER_FLAGS gives up position independence: "
        "use -DPALPITE_STATIC=ON, which links with -static-pie")
endif()
