# Run by cpack once it has staged the Debian package's files (CPACK_PRE_BUILD_SCRIPTS): sets the
# package's Depends from dpkg-shlibdeps, run on the staged program, CPACK_PALPITE_PROGRAM under
# the staging folder. Without dpkg-shlibdeps cpack would make a package that depends on nothing,
# and report success. A static program loads no library and depends on nothing.
if(NOT CPACK_PALPITE_PROGRAM)
    return()
endif()
# Looked for in PATH alone, where it finds the dpkg tools it runs.
find_program(palpite_shlibdeps dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH)
if(NOT palpite_shlibdeps)
    message(FATAL_ERROR "dpkg-shlibdeps is not in PATH: the Debian package's Depends cannot "
        "be made. Install the package dpkg-dev, which has it: apt-get install dpkg-dev")
endif()
set(palpite_work "${CPACK_PALPITE_BINARY_DIR}/deb-depends")
file(MAKE_DIRECTORY "${palpite_work}/debian")
file(TOUCH "${palpite_work}/debian/control") # read, and may be empty
set(palpite_program "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PALPITE_PROGRAM}")
execute_process(COMMAND "${palpite_shlibdeps}" -O "-e${palpite_program}"
    WORKING_DIRECTORY "${palpite_work}" RESULT_VARIABLE palpite_failed
    OUTPUT_VARIABLE palpite_substvars ERROR_VARIABLE palpite_errors)
if(palpite_failed OR NOT palpite_substvars MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no Depends for ${palpite_program}: "
        "${palpite_errors}${palpite_substvars}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
