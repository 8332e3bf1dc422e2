# The Debian package, built by `cpack -G DEB` in the build directory. It lays the files out as
# Debian does for a game: the program in /usr/${PALPITE_PACKAGE_BINDIR} (/usr/games), the
# manual page gzipped in man6, and the copyright and the changelog in /usr/share/doc/palpite.
# These files form the install component "deb", which plain `cmake --install` leaves out; the
# package holds that component alone.

set(PALPITE_DEB_DIR "${PROJECT_BINARY_DIR}/deb")
set(PALPITE_DOCDIR share/doc/${PROJECT_NAME})

# The package's own files are made when it is packaged, not by the build (PalpiteDebFiles.cmake,
# run first by cpack's install of the component): the manual and the changelog are gzipped.
find_program(GZIP_PROGRAM gzip)
install(CODE "
    set(PALPITE_GZIP \"${GZIP_PROGRAM}\")
    set(PALPITE_MANUAL \"${PROJECT_BINARY_DIR}/doc/palpite.6\")
    set(PALPITE_CHANGELOG \"${PROJECT_SOURCE_DIR}/packaging/changelog\")
    set(PALPITE_DEB_DIR \"${PALPITE_DEB_DIR}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/PalpiteDebFiles.cmake\")"
    COMPONENT deb EXCLUDE_FROM_ALL)

install(TARGETS palpite RUNTIME DESTINATION ${PALPITE_PACKAGE_BINDIR}
    COMPONENT deb EXCLUDE_FROM_ALL)
# The packaged program without the compilers' .comment section, which Debian's packages drop as
# they strip their programs.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PALPITE_PACKAGE_BINDIR}/palpite\"
    COMMAND_ERROR_IS_FATAL ANY)" COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${PALPITE_DEB_DIR}/palpite.6.gz DESTINATION share/man/man6
    COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES packaging/copyright ${PALPITE_DEB_DIR}/changelog.gz DESTINATION ${PALPITE_DOCDIR}
    COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the palpite authors")
set(CPACK_PACKAGE_CONTACT "palpite maintainers <maintainers@users.noreply.c-seed-43a56824.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "football match score predictor for the console")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "palpite asks for the name and overall rating of two teams, derives from the\n\
ratings how many goals each side can reach, draws the score and, on a level\n\
score, a penalty shoot-out. It speaks Brazilian Portuguese in plain ASCII.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's directories are 0755 as Debian's are, whatever the umask of whoever packs it:
# cpack makes them as its install does, under that umask, and packs them with their modes.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
# The Depends come from dpkg-shlibdeps, which the CPack project file runs on the program when
# cpack runs. A static program loads no library and depends on nothing.
if(NOT PALPITE_STATIC)
    set(CPACK_PALPITE_SHLIBDEPS ON)
    set(CPACK_PALPITE_PROGRAM "${PROJECT_BINARY_DIR}/palpite")
endif()

# A cross build packages the target's program: the package is named for the target's Debian
# architecture, which dpkg-architecture derives from the compiler's GNU triplet (CPack would
# take this machine's). The CPack project file (PalpiteCPackProject.cmake) has dpkg-shlibdeps
# read the target's C library from that architecture's libc6 package (PalpiteTargetLibc.cmake).
if(CMAKE_CROSSCOMPILING)
    find_program(DPKG_ARCHITECTURE dpkg-architecture)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
        OUTPUT_VARIABLE palpite_triplet OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(DPKG_ARCHITECTURE AND palpite_triplet)
        execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${palpite_triplet} -qDEB_HOST_ARCH
            OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        message(WARNING "No Debian architecture for the target '${palpite_triplet}' (is "
            "dpkg-architecture installed?): a Debian package would be labelled for this machine")
    endif()
    set(CPACK_PALPITE_DEB_HOST_ARCH "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()
include(CPack)
