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
set(palpite_search "")

# A cross build's program: dpkg-shlibdeps reads the version of each symbol it uses from the
# target's libc6 package, apt's candidate, the newest version of the highest priority. It is
# downloaded into palpite_work unless there already, and unpacked rather than installed: multiarch
# installs a foreign libc6 only at this machine's version, which the archive may lack for it.
set(arch "${CPACK_PALPITE_DEB_HOST_ARCH}")
if(arch)
    set(ENV{DEB_HOST_ARCH} "${arch}") # as `dpkg-architecture -a` sets it
    execute_process(COMMAND apt-cache show --no-all-versions libc6:${arch}
        OUTPUT_VARIABLE palpite_record ERROR_QUIET)
    string(REGEX MATCH "\nVersion: ([^\n]+)" palpite_record "${palpite_record}")
    string(REPLACE ":" "%3a" palpite_libc "libc6_${CMAKE_MATCH_1}_${arch}.deb") # epoch escaped
    if(palpite_record AND NOT EXISTS "${palpite_work}/${palpite_libc}")
        execute_process(COMMAND apt-get download "libc6:${arch}=${CMAKE_MATCH_1}"
            WORKING_DIRECTORY "${palpite_work}" OUTPUT_QUIET ERROR_VARIABLE palpite_errors)
    endif()
    if(NOT palpite_record OR NOT EXISTS "${palpite_work}/${palpite_libc}")
        message(FATAL_ERROR "libc6:${arch} cannot be downloaded: dpkg-shlibdeps needs it for the "
            "${arch} package's Depends. Let apt know the architecture (it installs nothing of "
            "it): dpkg --add-architecture ${arch} && apt-get update. ${palpite_errors}")
    endif()
    file(REMOVE_RECURSE "${palpite_work}/libc6")
    execute_process(COMMAND dpkg-deb -R "${palpite_work}/${palpite_libc}" "${palpite_work}/libc6"
        COMMAND_ERROR_IS_FATAL ANY)
    # -S: the libraries under the unpacked package are its own, and its DEBIAN/symbols says
    # which version of it each symbol needs.
    set(palpite_search "-S${palpite_work}/libc6")
endif()

set(palpite_program "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PALPITE_PROGRAM}")
execute_process(COMMAND "${palpite_shlibdeps}" -O ${palpite_search} "-e${palpite_program}"
    WORKING_DIRECTORY "${palpite_work}" RESULT_VARIABLE palpite_failed
    OUTPUT_VARIABLE palpite_substvars ERROR_VARIABLE palpite_errors)
if(palpite_failed OR NOT palpite_substvars MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no Depends for ${palpite_program}: "
        "${palpite_errors}${palpite_substvars}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
