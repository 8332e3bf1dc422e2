# palpite_hardening(TARGET) applies PALPITE_HARDENING to TARGET, an ELF library or program.
# ON: position-independent code, linked as a PIE with full RELRO; the stack protector; and in
# the optimised build types fortify, which needs optimisation and would only warn in Debug.
# OFF: none of these, even where the compiler or linker would add them by default (Debian's
# GCC builds PIE, its linker adds RELRO, other distributions add the stack protector and
# fortify). PALPITE_STATIC's -static-pie (PalpiteRelease.cmake) stays position-independent.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX) # so that POSITION_INDEPENDENT_CODE OFF links with -no-pie

function(palpite_hardening target)
    get_target_property(type ${target} TYPE)
    if(NOT PALPITE_HARDENING)
        set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${target} PRIVATE -fno-stack-protector -U_FORTIFY_SOURCE)
        if(type STREQUAL "EXECUTABLE")
            target_link_options(${target} PRIVATE LINKER:-z,norelro LINKER:-z,lazy)
        endif()
        return()
    endif()
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
    # With -z now every library call is bound at load time, so it can go through the GOT
    # directly rather than through a PLT stub.
    target_compile_options(${target} PRIVATE -fstack-protector-strong -fno-plt)
    # Undefined first: some compilers already define it, and a redefinition would warn.
    target_compile_options(${target} PRIVATE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    endif()
endfunction()
