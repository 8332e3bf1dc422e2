# The release's version and date, stated once: in the latest entry of packaging/changelog, in
# Debian's format. Its first line names the version, `palpite (X.Y.Z) unstable; ...`, and its
# trailer line dates it, ` -- NAME <ADDRESS>  Www, D Mmm YYYY hh:mm:ss +zzzz`.
#
# Included before project(), which takes its version from PALPITE_VERSION; PALPITE_DATE is the
# entry's date as YYYY-MM-DD, for the manual page. A change to the changelog reconfigures.

set(palpite_changelog "${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${palpite_changelog}")
file(READ "${palpite_changelog}" palpite_entries)

if(NOT palpite_entries MATCHES "^palpite \\(([0-9]+(\\.[0-9]+)*)\\) ")
    message(FATAL_ERROR "packaging/changelog: the first line does not begin `palpite (VERSION) `, "
        "with a version of numbers and dots")
endif()
set(PALPITE_VERSION "${CMAKE_MATCH_1}")

# The first trailer line is the latest entry's.
set(palpite_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(palpite_date "[A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
if(NOT palpite_entries MATCHES "\n -- [^\n]*>  ${palpite_date}")
    message(FATAL_ERROR "packaging/changelog: the latest entry has no trailer line "
        "` -- NAME <ADDRESS>  Www, D Mmm YYYY hh:mm:ss +zzzz`")
endif()
set(palpite_day "${CMAKE_MATCH_1}")
set(palpite_year "${CMAKE_MATCH_3}")
list(FIND palpite_months "${CMAKE_MATCH_2}" palpite_month)
if(palpite_month EQUAL -1)
    message(FATAL_ERROR "packaging/changelog: the latest entry's date names no month: "
        "${CMAKE_MATCH_2}")
endif()
math(EXPR palpite_month "${palpite_month} + 1")
if(palpite_month LESS 10)
    set(palpite_month "0${palpite_month}")
endif()
if(palpite_day MATCHES "^[0-9]$")
    set(palpite_day "0${palpite_day}")
endif()
set(PALPITE_DATE "${palpite_year}-${palpite_month}-${palpite_day}")
