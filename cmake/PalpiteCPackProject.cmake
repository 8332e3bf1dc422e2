# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE), with CPACK_GENERATOR
# naming the package being made.

# cpack and the strip it runs date archive members and headers with SOURCE_DATE_EPOCH when it is
# set, and with the clock otherwise. Unless the caller has set it, it is the last commit's time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(palpite_epoch "")
    if(CPACK_PALPITE_GIT)
        execute_process(
            COMMAND "${CPACK_PALPITE_GIT}" -C "${CPACK_PALPITE_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE palpite_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(palpite_epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${palpite_epoch}")
    else()
        message(WARNING "No git history in ${CPACK_PALPITE_SOURCE_DIR} and no "
            "SOURCE_DATE_EPOCH: the package carries the time it was made")
    endif()
endif()

# The Debian package's Depends, from dpkg-shlibdeps: without it cpack would make a package that
# depends on nothing, and report success. Looked for in PATH alone, where it finds the dpkg
# tools it runs.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_PALPITE_PROGRAM)
    find_program(palpite_shlibdeps dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH)
    if(NOT palpite_shlibdeps)
        message(FATAL_ERROR "dpkg-shlibdeps is not in PATH: the Debian package's Depends cannot "
            "be made. Install the package dpkg-dev, which has it: apt-get install dpkg-dev")
    endif()
    set(palpite_work "${CPACK_PALPITE_BINARY_DIR}/deb-depends")
    file(MAKE_DIRECTORY "${palpite_work}/debian")
    file(TOUCH "${palpite_work}/debian/control") # read, and may be empty
    set(palpite_search "")
    if(CPACK_PALPITE_DEB_HOST_ARCH)
        include("${CMAKE_CURRENT_LIST_DIR}/PalpiteTargetLibc.cmake")
    endif()
    execute_process(COMMAND "${palpite_shlibdeps}" -O ${palpite_search}
        "-e${CPACK_PALPITE_PROGRAM}" WORKING_DIRECTORY "${palpite_work}"
        RESULT_VARIABLE palpite_failed OUTPUT_VARIABLE palpite_substvars ERROR_VARIABLE palpite_errors)
    if(palpite_failed OR NOT palpite_substvars MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps found no Depends for ${CPACK_PALPITE_PROGRAM}: "
            "${palpite_errors}${palpite_substvars}")
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()

# The Debian package's ar members get mode 0644 whatever the umask (PalpiteDebMembers.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PalpiteDebMembers.cmake")
endif()

if(CPACK_GENERATOR STREQUAL "TGZ" AND CPACK_PALPITE_TARBALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_PALPITE_BINARY_DIR};${CPACK_PACKAGE_NAME};ALL;/")
    set(CPACK_COMPONENTS_ALL tarball)
    set(CPACK_PACKAGING_INSTALL_PREFIX /)
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PALPITE_TARBALL}")
endif()

# CPack adds a whole package's files to an archive in the order the file system lists them, but
# a component's in the order of their names: so the archives are packed as their components,
# all in one file.
if(CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# A zip member's DOS time is local time.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(ENV{TZ} UTC0)
endif()
