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
# target's libc6 package, apt's candidate (the newest of the highest priority), downloaded into
# palpite_work when it is not there yet and unpacked there rather than installed
# (doc/building.md says why).
if(CPACK_PALPITE_DEB_HOST_ARCH)
    set(ENV{DEB_HOST_ARCH} "${CPACK_PALPITE_DEB_HOST_ARCH}") # as `dpkg-architecture -a` sets it
    set(palpite_libc "libc6:${CPACK_PALPITE_DEB_HOST_ARCH}")
    execute_process(COMMAND apt-cache show --no-all-versions "${palpite_libc}"
        OUTPUT_VARIABLE palpite_record ERROR_QUIET)
    if(NOT palpite_record MATCHES "\nVersion: ([^\n]+)")
        message(FATAL_ERROR "apt knows no ${palpite_libc}: dpkg-shlibdeps needs it for the "
            "${CPACK_PALPITE_DEB_HOST_ARCH} package's Depends. Let apt know the architecture "
            "(it installs nothing of it): dpkg --add-architecture ${CPACK_PALPITE_DEB_HOST_ARCH} "
            "&& apt-get update")
    endif()
    set(palpite_version "${CMAKE_MATCH_1}")
    string(REPLACE ":" "%3a" palpite_libc_deb "libc6_${palpite_version}_${CPACK_PALPITE_DEB_HOST_ARCH}.deb")
    set(palpite_libc_deb "${palpite_work}/${palpite_libc_deb}")
    if(NOT EXISTS "${palpite_libc_deb}")
        execute_process(COMMAND apt-get download "${palpite_libc}=${palpite_version}"
            WORKING_DIRECTORY "${palpite_work}" RESULT_VARIABLE palpite_failed
            OUTPUT_QUIET ERROR_VARIABLE palpite_errors)
        if(palpite_failed OR NOT EXISTS "${palpite_libc_deb}")
            message(FATAL_ERROR "${palpite_libc} ${palpite_version} cannot be downloaded: "
                "${palpite_errors}")
        endif()
    endif()
    file(REMOVE_RECURSE "${palpite_work}/libc6")
    execute_process(COMMAND dpkg-deb -R "${palpite_libc_deb}" "${palpite_work}/libc6"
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
