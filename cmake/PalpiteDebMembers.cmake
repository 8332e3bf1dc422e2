# Run by cpack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS, set by the CPack
# project file), with CPACK_PACKAGE_FILES naming it: gives the package's three ar members,
# debian-binary, control.tar.gz and data.tar.gz, mode 0644, as dpkg-deb does. CPack packs them
# with the modes they were written with, which the packer's umask decides.
#
# Each member has a 60-byte ASCII header: the name (16 bytes), the time (12), the owner and the
# group (6 each), the mode in octal (8) and the size in decimal (10); its data follow, padded
# to an even length. CMake writes no binary file, so dd writes each mode field in place.
set(palpite_mode_file "${CPACK_TOPLEVEL_DIRECTORY}/palpite-ar-mode")
file(WRITE "${palpite_mode_file}" "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    file(READ "${deb}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${deb} is not an ar archive")
    endif()
    file(SIZE "${deb}" end)
    set(offset 8)
    while(offset LESS end)
        file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 size)
        string(STRIP "${size}" size)
        string(SUBSTRING "${header}" 58 2 fmag)
        if(NOT fmag STREQUAL "`\n" OR NOT size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
        endif()
        math(EXPR mode_at "${offset} + 40")
        execute_process(COMMAND dd "of=${deb}" bs=1 seek=${mode_at} count=8 conv=notrunc
            INPUT_FILE "${palpite_mode_file}" OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
file(REMOVE "${palpite_mode_file}")
