# palpite_hardening(PROGRAM LIBRARY...) applies PALPITE_HARDENING to the program PROGRAM and the
# libraries of this project it links, where they are ELF files, and decides, in this one place,
# whether their code is position-independent.
# ON: position-independent code, linked as a PIE with full RELRO; the stack protector; and in
# the optimised build types fortify, which needs optimisation and would only warn in Debug.
# OFF: none of these, even where the compiler or linker would add them by default (Debian's
# GCC builds PIE, its linker adds RELRO, other distributions add the stack protector and
# fortify). PALPITE_STATIC links with -static-pie, position-independent either way.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX) # so that POSITION_INDEPENDENT_CODE OFF links with -no-pie

function(palpite_hardening program)
    if(NOT PALPITE_ELF)
        return()
    endif()
    if(PALPITE_STATIC)
        set_property(TARGET ${ARGN} PROPERTY POSITION_INDEPENDENT_CODE ON)
        # The program's stays unset, as OFF would add -no-pie: -static-pie makes it a PIE.
        target_compile_options(${program} PRIVATE -fPIE)
        target_link_options(${program} PRIVATE -static-pie)
    else()
        set_property(TARGET ${program} ${ARGN} PROPERTY POSITION_INDEPENDENT_CODE
                                                        ${PALPITE_HARDENING})
    endif()
    foreach(target IN ITEMS ${program} ${ARGN})
        if(PALPITE_HARDENING)
            # Undefined first: some compilers already define it, and a redefinition warns.
            set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
            # With -z now every library call is bound at load time, so it can go through the
            # GOT directly rather than through a PLT stub.
            target_compile_options(${target} PRIVATE -fstack-protector-strong -fno-plt
                                   "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${fortify}>")
        else()
            target_compile_options(${target} PRIVATE -fno-stack-protector -U_FORTIFY_SOURCE)
        endif()
    endforeach()
    if(PALPITE_HARDENING)
        target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
    else()
        target_link_options(${program} PRIVATE LINKER:-z,norelro LINKER:-z,lazy)
    endif()
endfunction()
