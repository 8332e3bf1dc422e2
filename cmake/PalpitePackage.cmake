# The release files, each made by cpack in the build directory from an install component: the
# Windows zip (cpack -G ZIP), which is all a Windows build installs, and in a native Linux
# build, from components that plain `cmake --install` leaves out, the Debian package (cpack -G
# DEB) and, with PALPITE_STATIC, the static tarball (cpack -G TGZ). PalpiteCPackProject.cmake
# adds what can only be known when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PalpiteCPackProject.cmake")
set(CPACK_PALPITE_BINARY_DIR "${PROJECT_BINARY_DIR}")
set(CPACK_PALPITE_EPOCH "${PALPITE_EPOCH}")
set(CPACK_STRIP_FILES ON)

# ---- the Windows zip: one folder to unpack anywhere ----

if(WIN32)
    install(TARGETS palpite RUNTIME DESTINATION . COMPONENT zip)
    install(FILES README.md LICENSE DESTINATION . COMPONENT zip)
    set(CPACK_COMPONENTS_ALL zip)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGING_INSTALL_PREFIX /)
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
    include(CPack)
    return()
endif()

# A Linux cross build makes no package, and its cpack says so (PalpiteCPackProject.cmake): a
# package is made on the machine it is for, where dpkg-shlibdeps reads the libraries it loads.
if(CMAKE_CROSSCOMPILING)
    set(CPACK_PALPITE_CROSS "${CMAKE_SYSTEM_PROCESSOR}")
    include(CPack)
    return()
endif()

# ---- the static tarball: one folder too, with the manual page ----

if(PALPITE_STATIC)
    string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" arch)
    set(CPACK_PALPITE_TARBALL ${PROJECT_NAME}-${PROJECT_VERSION}-linux-${arch})
    install(TARGETS palpite RUNTIME DESTINATION . COMPONENT tarball EXCLUDE_FROM_ALL)
    install(FILES "${PROJECT_BINARY_DIR}/doc/palpite.6" README.md LICENSE
            DESTINATION . COMPONENT tarball EXCLUDE_FROM_ALL)
endif()

# ---- the Debian package, laid out as Debian lays out a game ----

# The manual and the changelog gzipped when the package is made (-n: no name or time stamp).
set(deb_dir "${PROJECT_BINARY_DIR}/deb")
find_program(GZIP_PROGRAM gzip)
install(CODE "
    file(MAKE_DIRECTORY [[${deb_dir}]])
    foreach(file [[${PROJECT_BINARY_DIR}/doc/palpite.6]]
                 [[${PROJECT_SOURCE_DIR}/packaging/changelog]])
        get_filename_component(name \"\${file}\" NAME)
        execute_process(COMMAND [[${GZIP_PROGRAM}]] -9nc \"\${file}\"
            OUTPUT_FILE \"${deb_dir}/\${name}.gz\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()" COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS palpite RUNTIME DESTINATION games COMPONENT deb EXCLUDE_FROM_ALL)
# Debian's packages drop the compilers' .comment section as they strip their programs.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/palpite\"
    COMMAND_ERROR_IS_FATAL ANY)" COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${deb_dir}/palpite.6.gz DESTINATION share/man/man6 COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES packaging/copyright ${deb_dir}/changelog.gz DESTINATION share/doc/${PROJECT_NAME}
    COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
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
# cpack makes the directories under the packer's umask, and packs them with their modes.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The staged program whose libraries make the Depends (PalpiteDebDepends.cmake): none for a
# static program, which loads no library.
if(NOT PALPITE_STATIC)
    set(CPACK_PALPITE_PROGRAM usr/games/palpite)
endif()

include(CPack)
