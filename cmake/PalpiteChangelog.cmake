# The release's version and date, stated once: in the latest entry of packaging/changelog, whose
# first line is `palpite (X.Y.Z) ...` and whose trailer line is ` -- NAME <ADDRESS>  Www, D Mmm
# YYYY hh:mm:ss +zzzz`. Sets PALPITE_VERSION, for project(), and PALPITE_DATE, YYYY-MM-DD, for
# the manual page. A change to the changelog reconfigures the build.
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
set(palpite_month -1)
if(palpite_entries MATCHES "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z]+) ([0-9]+) ")
    list(FIND palpite_months "${CMAKE_MATCH_2}" palpite_month)
endif()
if(palpite_month EQUAL -1)
    message(FATAL_ERROR "packaging/changelog: the latest entry has no trailer line "
        "` -- NAME <ADDRESS>  Www, D Mmm YYYY hh:mm:ss +zzzz`")
endif()
# 100 more, less the leading 1: two digits.
math(EXPR palpite_month "${palpite_month} + 101")
math(EXPR palpite_day "${CMAKE_MATCH_1} + 100")
string(SUBSTRING "${palpite_month}" 1 2 palpite_month)
string(SUBSTRING "${palpite_day}" 1 2 palpite_day)
set(PALPITE_DATE "${CMAKE_MATCH_3}-${palpite_month}-${palpite_day}")
