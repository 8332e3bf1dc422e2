# Settings for the project's own targets, so that nothing leaks onto GoogleTest.
#
#   palpite_warnings(TARGET)        the project's warnings, and -Werror with PALPITE_WERROR
#   palpite_program_code(TARGET)    for src/: warnings, no exceptions, 64-bit offsets and
#                                   times, nothing of the build's folders or time, and coverage
#   palpite_coverage(TARGET)        with PALPITE_COVERAGE, clang's source-based coverage
#   palpite_self_contained(TARGET)  links a program so that it loads no C++ runtime library of
#                                   the compiler's (on Linux the test programs still load the
#                                   one GoogleTest uses; on Windows they need no MinGW DLL)
#
# PALPITE_ELF is true where the program is an ELF file, which the ELF linker flags need.

string(COMPARE EQUAL "${CMAKE_EXECUTABLE_FORMAT}" ELF PALPITE_ELF)

function(palpite_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${PALPITE_WERROR}>:-Werror>)
endfunction()

function(palpite_program_code target)
    palpite_warnings(${target})
    # Without exceptions no object refers to the C++ runtime's personality routine.
    target_compile_options(${target} PRIVATE -fno-exceptions)
    # On 32-bit targets too, the seek that gives back unread input works past 2 GiB, and the
    # clock that seeds the draws past 2038.
    target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
    # No folder name in the debug information, __FILE__ or the build-id computed from them, so
    # that builds in two folders make the same program. Where the build folder lies inside the
    # source folder, GCC applies the last matching map, the build folder's; Clang would apply
    # the first, but the release files are built with GCC. Left out of a coverage
    # build, whose file names Clang would map too: llvm-cov would then see a header of src/
    # under two names, the tests' and the program's.
    if(NOT PALPITE_COVERAGE)
        target_compile_options(${target} PRIVATE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                                                 "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    endif()
    if(MINGW) # nor a link time stamp in a Windows program's header
        target_link_options(${target} PRIVATE LINKER:--no-insert-timestamp)
    endif()
    palpite_coverage(${target})
endfunction()

if(PALPITE_COVERAGE AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PALPITE_COVERAGE needs clang++ for its source-based coverage, not "
                        "${CMAKE_CXX_COMPILER}: -DCMAKE_CXX_COMPILER=clang++")
endif()

# Instruments the tests too: a test may keep its own copy of an inline function of src/. Each
# program's processes merge their counts into one file, profiles/%m.profraw, under a lock, so
# that a reused pid loses nothing; once it exists, a merge updates it in place, so that a run
# under a small `ulimit -f`, as in a README example, can still write.
function(palpite_coverage target)
    if(PALPITE_COVERAGE)
        target_compile_options(${target} PRIVATE
            "-fprofile-instr-generate=${PROJECT_BINARY_DIR}/profiles/%m.profraw" -fcoverage-mapping)
        target_link_options(${target} PUBLIC -fprofile-instr-generate)
    endif()
endfunction()

function(palpite_self_contained target)
    if(MINGW)
        # The C++ runtime, libgcc and winpthread linked in, native or cross.
        target_link_options(${target} PRIVATE -static)
    elseif(PALPITE_ELF)
        # The program uses nothing of the C++ runtime library, but without --as-needed every
        # run would still load it. libgcc's helpers (division on 32-bit ARM) come from its
        # static archive rather than from libgcc_s.
        target_link_options(${target} PRIVATE LINKER:--as-needed -static-libgcc)
    endif()
endfunction()
