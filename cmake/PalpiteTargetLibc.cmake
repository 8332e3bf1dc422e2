# Included by the CPack project file for the Debian package of a cross build, whose target's
# Debian architecture is CPACK_PALPITE_DEB_HOST_ARCH: has the dpkg-shlibdeps it runs (in
# palpite_work) read the libraries of the target's C library from the target's libc6 package
# itself, downloaded and unpacked, rather than installed. A libc6 of another architecture can be
# installed through multiarch only at this machine's libc6's version, which the target may not
# have; unpacked, any version serves, since the Depends name the least version of the symbols
# the program uses. Sets palpite_search to dpkg-shlibdeps's arguments for it.
set(ENV{DEB_HOST_ARCH} "${CPACK_PALPITE_DEB_HOST_ARCH}") # as `dpkg-architecture -a ARCH` sets it
set(palpite_libc "libc6:${CPACK_PALPITE_DEB_HOST_ARCH}")

# The package is downloaded once into the build directory, and kept there.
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
# -S: libraries found under the unpacked package belong to it, and its DEBIAN/symbols says
# which version of it each symbol needs.
set(palpite_search "-S${palpite_work}/libc6")
