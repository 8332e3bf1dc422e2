# Run by CTest as `cmake -DVERSION=X.Y.Z -DSOURCE_DIR=DIR -P release-names.cmake`: fails unless
# every release file that README.md and doc/*.md name (palpite_X.Y.Z_ARCH.deb,
# palpite-X.Y.Z-...) is of VERSION, the project's, naming each file and line that is not.

if(NOT VERSION OR NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DVERSION=X.Y.Z -DSOURCE_DIR=DIR -P release-names.cmake")
endif()
# A release file's name, with its version as the first group.
set(release_name "palpite(_([0-9]+(\\.[0-9]+)+)_[a-z0-9]+\\.deb|-([0-9]+(\\.[0-9]+)+)-[A-Za-z0-9_.+-]*)")

file(GLOB docs RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/doc/*.md")
set(wrong "")
foreach(doc IN LISTS docs)
    # Read whole, not by lines, since CMake's lists would split a line at a semicolon or
    # bracket; the line of each name is counted from the newlines before it.
    file(READ "${SOURCE_DIR}/${doc}" rest)
    set(line 1)
    while(rest MATCHES "${release_name}")
        set(name "${CMAKE_MATCH_0}")
        set(version "${CMAKE_MATCH_2}${CMAKE_MATCH_4}")
        string(FIND "${rest}" "${name}" at)
        string(SUBSTRING "${rest}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" newlines "${before}")
        string(LENGTH "${newlines}" count)
        math(EXPR line "${line} + ${count}")
        if(NOT version STREQUAL VERSION)
            string(APPEND wrong "\n  ${doc}:${line}: ${name} is of version ${version}")
        endif()
        string(LENGTH "${name}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
    endwhile()
endforeach()
if(wrong)
    message(FATAL_ERROR "Release files named for another version than ${VERSION}:${wrong}")
endif()
list(JOIN docs ", " read)
message(STATUS "Every release file named in ${read} is of version ${VERSION}")
