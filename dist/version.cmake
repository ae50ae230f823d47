# The newest entry of debian/changelog names the version and the day of the
# release, so the program, its manual page, its AppStream entry and the
# package can never disagree: a release is made by adding an entry there
# (dch -v VERSION), and nothing else names the number.
set(STICKWORTH_CHANGELOG "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
file(STRINGS "${STICKWORTH_CHANGELOG}" STICKWORTH_CHANGELOG_LINES)
# A new entry configures the build again, and so rebuilds what shows the number.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${STICKWORTH_CHANGELOG}")
list(GET STICKWORTH_CHANGELOG_LINES 0 STICKWORTH_CHANGELOG_HEAD)
if(NOT STICKWORTH_CHANGELOG_HEAD MATCHES "^stickworth \\(([0-9]+(\\.[0-9]+)*)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line names no version of the form N.N.N: "
    "'${STICKWORTH_CHANGELOG_HEAD}'")
endif()
set(STICKWORTH_VERSION "${CMAKE_MATCH_1}")
# The entry's trailer: " -- Name <address>  Fri, 18 Dec 2026 22:56:11 +0000".
set(STICKWORTH_RELEASE_DATE "")
foreach(line IN LISTS STICKWORTH_CHANGELOG_LINES)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day "${CMAKE_MATCH_1}")
    set(month_name "${CMAKE_MATCH_2}")
    set(year "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^0" "" day "${day}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${month_name}" month)
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month "0${month}")
    endif()
    if(day LESS 10)
      set(day "0${day}")
    endif()
    set(STICKWORTH_RELEASE_DATE "${year}-${month}-${day}")
    break()
  endif()
endforeach()
if(NOT STICKWORTH_RELEASE_DATE)
  message(FATAL_ERROR "debian/changelog: the newest entry has no trailer line with its date")
endif()
