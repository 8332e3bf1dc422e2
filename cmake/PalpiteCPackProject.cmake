# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE), with CPACK_GENERATOR
# naming the package being made.

if(CPACK_PALPITE_CROSS)
    message(FATAL_ERROR "A cross build makes no package: build it on ${CPACK_PALPITE_CROSS} itself")
endif()

# cpack and the strip it runs date archive members and headers with SOURCE_DATE_EPOCH when it is
# set, and with the clock otherwise; unless the caller has set it, it is the latest changelog
# entry's time (PALPITE_EPOCH), as dpkg-buildpackage sets it: the release needs no git history.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PALPITE_EPOCH}")
endif()

# The Debian package's Depends, from dpkg-shlibdeps run on the program cpack has staged
# (PalpiteDebDepends.cmake); its ar members get mode 0644 whatever the umask
# (PalpiteDebMembers.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PalpiteDebDepends.cmake")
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
