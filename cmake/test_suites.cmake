# One ctest entry for each suite of a GoogleTest program, named as its filter
# ("EveryBet/HouseEdgeTest.*"): the suite's cases run in one process, so a
# sanitized run is not spent starting a process for every case, and ctest -j
# still spreads the suites over the cores. A suite of many cases is split in
# shards ("EveryRule/OddsPayoutTest.* 2/9"), each a process.
#
#   include(cmake/test_suites.cmake)
#   add_test_suites(unit_tests PROPERTIES TIMEOUT 600)
#
# The suites are listed each time the program is built, as
# gtest_discover_tests lists cases. Run as a script (cmake -P), this file
# does that listing.

if(CMAKE_SCRIPT_MODE_FILE)
  # -DPROGRAM=<test program> -DOUTPUT=<ctest file> -DPROPERTIES="<name> <value>..."
  execute_process(COMMAND ${PROGRAM} --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
  endif()
  # A suite's line starts at the margin and ends its name with a dot; its
  # cases are indented below it. Their comments may hold list separators.
  string(REGEX REPLACE "[][;]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+\\.)( |$)")
      set(suite ${CMAKE_MATCH_1})
      list(APPEND suites ${suite})
      set(cases_${suite} 0)
    elseif(line MATCHES "^  " AND DEFINED suite)
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endforeach()
  # A long suite is split into shards of at most this many cases, so that
  # no entry holds the run up while the other cores wait.
  set(most_cases 8)
  set(entries "")
  foreach(suite IN LISTS suites)
    math(EXPR shards "(${cases_${suite}} + ${most_cases} - 1) / ${most_cases}")
    if(shards LESS 1)
      set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      set(name "${suite}*")
      set(environment "")
      if(shards GREATER 1)
        math(EXPR number "${shard} + 1")
        string(APPEND name " ${number}/${shards}")
        set(environment "ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}]==]")
      endif()
      string(APPEND entries
        "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}*]==] --gtest_brief=1)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ${PROPERTIES} ${environment})\n")
    endforeach()
  endforeach()
  file(WRITE "${OUTPUT}" "${entries}")
  return()
endif()

set(TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# add_test_suites(<program> [PROPERTIES <name> <value>...])
function(add_test_suites program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" PROPERTIES)
  list(JOIN arg_PROPERTIES " " properties)
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake)
  add_custom_command(OUTPUT ${listed}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DOUTPUT=${listed}
      "-DPROPERTIES=${properties}" -P ${TEST_SUITES_SCRIPT}
    DEPENDS ${program} ${TEST_SUITES_SCRIPT}
    COMMENT "Listing the suites of ${program}"
    VERBATIM)
  add_custom_target(${program}_suites ALL DEPENDS ${listed})
  # Before the first build there are no suites to run: say so in a failure.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${program}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${listed}]==])\n"
    "  include([==[${listed}]==])\n"
    "else()\n"
    "  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
