# The release: the newest entry of debian/changelog gives the one version
# (project(VERSION), read before project()) and the release date. The
# package, the metainfo, the manual pages and the program take both from there.
set(GAZ_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
# A new changelog entry configures again, so the check below sees it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAZ_CHANGELOG})
file(READ ${GAZ_CHANGELOG} gaz_log)

# A native package's version is the program's own, three numbers.
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]+)\\)" gaz_head "${gaz_log}")
set(GAZ_RELEASE_VERSION "${CMAKE_MATCH_1}")
if(NOT GAZ_RELEASE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "debian/changelog: the newest entry's version \"${GAZ_RELEASE_VERSION}\" "
        "is not of the form MAJOR.MINOR.PATCH")
endif()

# The entry's trailer: " -- Name <mail>  Tue, 22 Dec 2026 04:00:00 +0000".
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
    gaz_trailer "${gaz_log}")
if(NOT gaz_trailer)
    message(FATAL_ERROR "debian/changelog: the newest entry has no dated trailer line")
endif()
set(gaz_day ${CMAKE_MATCH_1})
set(gaz_month_abbr ${CMAKE_MATCH_2})
set(GAZ_RELEASE_YEAR ${CMAKE_MATCH_3})
set(gaz_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND gaz_months ${gaz_month_abbr} gaz_month)
if(gaz_month LESS 0)
    message(FATAL_ERROR "debian/changelog: \"${gaz_month_abbr}\" is not a month")
endif()
set(gaz_months_en January February March April May June July August September
    October November December)
set(gaz_months_ru Январь Февраль Март Апрель Май Июнь Июль Август Сентябрь
    Октябрь Ноябрь Декабрь)
list(GET gaz_months_en ${gaz_month} GAZ_RELEASE_MONTH_EN)
list(GET gaz_months_ru ${gaz_month} GAZ_RELEASE_MONTH_RU)
math(EXPR gaz_month "${gaz_month} + 1")
foreach(part gaz_month gaz_day)
    string(LENGTH "${${part}}" gaz_len)
    if(gaz_len EQUAL 1)
        set(${part} 0${${part}})
    endif()
endforeach()
set(GAZ_RELEASE_DATE ${GAZ_RELEASE_YEAR}-${gaz_month}-${gaz_day})
message(STATUS "Release ${GAZ_RELEASE_VERSION} of ${GAZ_RELEASE_DATE}")
