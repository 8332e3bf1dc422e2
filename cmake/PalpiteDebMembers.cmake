# Run by cpack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS): gives the
# package's ar members mode 0644, as dpkg-deb does; CPack writes the modes the packer's umask
# gives. A member's 60-byte header holds its mode in octal at byte 40 and its size in decimal at
# byte 48; its data follow, padded to an even length. CMake writes no binary file: dd does.
set(palpite_mode_file "${CPACK_TOPLEVEL_DIRECTORY}/palpite-ar-mode")
file(WRITE "${palpite_mode_file}" "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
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
