# The release's version and date, stated once: in the latest entry of packaging/changelog, whose
# first line is `palpite (X.Y.Z) ...` and whose trailer line is ` -- NAME <ADDRESS>  Www, D Mmm
# YYYY hh:mm:ss +zzzz`. Sets PALPITE_VERSION for project(), PALPITE_DATE (YYYY-MM-DD) for the
# manual page and PALPITE_EPOCH (seconds, UTC) for cpack. A change to it reconfigures the build.
set(palpite_changelog "${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${palpite_changelog}")
file(READ "${palpite_changelog}" palpite_entries)

if(NOT palpite_entries MATCHES "^palpite \\(([0-9]+(\\.[0-9]+)*)\\) ")
    message(FATAL_ERROR "packaging/changelog: the first line does not begin `palpite (VERSION) `, "
        "with a version of numbers and dots")
endif()
set(PALPITE_VERSION "${CMAKE_MATCH_1}")

# The first trailer line is the latest entry's: its day, month, year, time and offset from UTC.
set(palpite_months "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec")
string(REGEX MATCH "\n -- [^\n]*" palpite_trailer "${palpite_entries}")
string(CONCAT palpite_format "^\n -- [^\n]*>  [A-Z][a-z][a-z], (0?[1-9]|[12][0-9]|3[01]) "
    "(${palpite_months}) ([0-9][0-9][0-9][0-9]) ([01]?[0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9]) "
    "([+-][0-9][0-9][0-5][0-9])[ \t]*$")
if(NOT palpite_trailer MATCHES "${palpite_format}")
    message(FATAL_ERROR "packaging/changelog: the latest entry has no trailer line "
        "` -- NAME <ADDRESS>  Www, D Mmm YYYY hh:mm:ss +zzzz`")
endif()
string(FIND "${palpite_months}" "${CMAKE_MATCH_2}" palpite_at)
# Days since 1970-01-01, in years that begin in March so that a leap day ends one (m: Mar 0 ...
# Feb 11, from palpite_at = 4 * (month - 1)), then the time of day less its offset, in seconds.
math(EXPR palpite_m "(${palpite_at} / 4 + 10) % 12")
math(EXPR palpite_y "${CMAKE_MATCH_3} - ${palpite_m} / 10")
math(EXPR PALPITE_EPOCH "((365 * ${palpite_y} + ${palpite_y} / 4 - ${palpite_y} / 100
    + ${palpite_y} / 400 + (153 * ${palpite_m} + 2) / 5 + ${CMAKE_MATCH_1} - 719469) * 24
    + ${CMAKE_MATCH_4}) * 3600 + (${CMAKE_MATCH_5} - (${CMAKE_MATCH_7}) / 100 * 60
    - (${CMAKE_MATCH_7}) % 100) * 60 + ${CMAKE_MATCH_6}")
# YYYYMMDD after a 1 that keeps the year's leading zeros, split as YYYY-MM-DD.
math(EXPR palpite_date "(1${CMAKE_MATCH_3} * 100 + ${palpite_at} / 4 + 1) * 100 + ${CMAKE_MATCH_1}")
string(REGEX REPLACE "^1(....)(..)(..)$" "\\1-\\2-\\3" PALPITE_DATE "${palpite_date}")
