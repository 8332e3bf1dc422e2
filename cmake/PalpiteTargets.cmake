# Settings for the project's own targets, so that nothing leaks onto GoogleTest or any other
# code built in the same tree.
#
#   palpite_warnings(TARGET)        the project's warnings, and -Werror with PALPITE_WERROR
#   palpite_program_code(TARGET)    for src/: warnings, no exceptions, 64-bit offsets and
#                                   times, no folder names (but in a coverage build), and with
#                                   PALPITE_COVERAGE coverage instrumentation
#   palpite_coverage(TARGET)        with PALPITE_COVERAGE, clang's source-based coverage
#                                   instrumentation
#   palpite_self_contained(TARGET)  links a program so that it loads no C++ runtime library:
#                                   the program, and the tests, which then run under wine with
#                                   no MinGW DLL beside them
#
# PALPITE_ELF is true where the program is an ELF file, the only kind the linker flags of
# palpite_self_contained and palpite_hardening apply to.

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(PALPITE_ELF TRUE)
else()
    set(PALPITE_ELF FALSE)
endif()

function(palpite_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${PALPITE_WERROR}>:-Werror>)
endfunction()

function(palpite_program_code target)
    palpite_warnings(${target})
    # The program throws nothing and catches nothing: without exceptions no object of it refers
    # to the C++ runtime's personality routine, whichever standard library the compiler uses.
    target_compile_options(${target} PRIVATE -fno-exceptions)
    # 64-bit file offsets and times on 32-bit targets (armhf) too, as on 64-bit ones: the seek
    # that gives back unread input works past 2 GiB, and the clock that seeds the draws past 2038.
    target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
    # The source and build directories mapped to ".": debug information and __FILE__ then hold
    # no folder name, and neither does the build-id, which the linker computes from them, so
    # that two builds in two folders make the same program. When one directory lies inside the
    # other, GCC and Clang apply the last matching map. Not in a coverage build: Clang maps the
    # paths of its coverage data too, and the tests, built without the map, would then name the
    # same header of src/ by another path, so that llvm-cov would count it as two files.
    if(NOT PALPITE_COVERAGE)
        target_compile_options(${target} PRIVATE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                                                 "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    endif()
    palpite_coverage(${target})
endfunction()

# With PALPITE_COVERAGE, clang's source-based coverage: for src/, and for the tests, since the
# linker may keep a test's own copy of an inline function of src/ (the console's reads) rather
# than the library's. llvm-cov counts each region of the source once, however many copies of it
# the programs hold. Linking it pulls in the profile runtime, which writes the counts at exit.
#
# Every process writes them to profiles/%m.profraw in the build directory, whoever starts it and
# wherever it runs (LLVM_PROFILE_FILE, if set, names another file): %m gives each program one
# file, which each of its processes merges its counts into under a lock, so that a pid used
# again loses nothing, and the many runs of the program, and of the copies that the install and
# package tests make of it, add up in one file. Once the file is there, a merge updates it in
# place, so that a run under a small `ulimit -f`, as in a README example, can still write.
if(PALPITE_COVERAGE AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PALPITE_COVERAGE needs clang++ for its source-based coverage, not "
                        "${CMAKE_CXX_COMPILER}: -DCMAKE_CXX_COMPILER=clang++")
endif()

function(palpite_coverage target)
    if(PALPITE_COVERAGE)
        target_compile_options(${target} PRIVATE
            "-fprofile-instr-generate=${PROJECT_BINARY_DIR}/profiles/%m.profraw" -fcoverage-mapping)
        target_link_options(${target} PUBLIC -fprofile-instr-generate)
    endif()
endfunction()

function(palpite_self_contained target)
    if(MINGW)
        # The C++ runtime, libgcc and winpthread linked in, so that palpite.exe runs on its own
        # with no DLL beside it but the system's, however it is built, native or cross.
        target_link_options(${target} PRIVATE -static)
    elseif(PALPITE_ELF)
        # The program uses nothing of the C++ runtime library; without --as-needed the linker
        # would still make every run load and bind it. The compiler's own helpers (division on
        # 32-bit ARM) come from libgcc's static archive rather than from libgcc_s.
        target_link_options(${target} PRIVATE LINKER:--as-needed
                                              -static-libgcc)
    endif()
endfunction()
