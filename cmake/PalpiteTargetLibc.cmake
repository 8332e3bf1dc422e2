# Included by the CPack project file for a cross build's Debian package, whose target is
# CPACK_PALPITE_DEB_HOST_ARCH: sets palpite_search to dpkg-shlibdeps's arguments to read the
# target's C library from its libc6 package, downloaded into palpite_work once and unpacked
# there rather than installed (doc/building.md says why).
set(ENV{DEB_HOST_ARCH} "${CPACK_PALPITE_DEB_HOST_ARCH}") # as `dpkg-architecture -a ARCH` sets it
set(palpite_libc "libc6:${CPACK_PALPITE_DEB_HOST_ARCH}")
file(GLOB palpite_libc_deb "${palpite_work}/libc6_*_${CPACK_PALPITE_DEB_HOST_ARCH}.deb")
if(NOT palpite_libc_deb)
    execute_process(COMMAND apt-get download "${palpite_libc}" WORKING_DIRECTORY "${palpite_work}"
        RESULT_VARIABLE palpite_failed OUTPUT_QUIET ERROR_VARIABLE palpite_errors)
    file(GLOB palpite_libc_deb "${palpite_work}/libc6_*_${CPACK_PALPITE_DEB_HOST_ARCH}.deb")
    if(palpite_failed OR NOT palpite_libc_deb)
        message(FATAL_ERROR "${palpite_libc} cannot be downloaded: dpkg-shlibdeps needs it for "
            "the ${CPACK_PALPITE_DEB_HOST_ARCH} package's Depends. Let apt know the architecture "
            "(it installs nothing of it): dpkg --add-architecture ${CPACK_PALPITE_DEB_HOST_ARCH} "
            "&& apt-get update. apt-get said: ${palpite_errors}")
    endif()
endif()
list(GET palpite_libc_deb -1 palpite_libc_deb) # the latest, if an older one is kept too
file(REMOVE_RECURSE "${palpite_work}/libc6")
execute_process(COMMAND dpkg-deb -R ${palpite_libc_deb} "${palpite_work}/libc6"
    COMMAND_ERROR_IS_FATAL ANY)
# -S: the libraries under the unpacked package are its own, and its DEBIAN/symbols says which
# version of it each symbol needs.
set(palpite_search "-S${palpite_work}/libc6")
