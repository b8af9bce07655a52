# Registers one test program with ctest in shards (run by tests/CMakeLists.txt after the program links):
#   cmake -D PROGRAM=<executable> -D NAME=<test name> -D PER_SHARD=<cases> -D OUT=<ctest file>
#         -D PRINT_SERVER=<socket> -P gtest_shards.cmake
# Each case as a process of its own would start the toolkit and load the data once per case; one process for
# the whole program leaves the other cores idle behind the biggest program. So the cases are split into shards
# of at most PER_SHARD, each one process, through GoogleTest's own sharding (GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX), which deals the cases the filter leaves out in turn: GTEST_FILTER in the environment of
# ctest narrows every shard alike. No COST is set: it would override the times ctest keeps of the last run,
# by which it starts the longest first. Each shard asks the tests' print server (PRINT_SERVER, started by the
# printsys fixture) as its printer system.
set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(var GTEST_FILTER GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX)
  unset(ENV{${var}})
endforeach()
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()
# A case is a line indented by two spaces under its suite's line.
string(REGEX MATCHALL "\n  " cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${PER_SHARD} - 1) / ${PER_SHARD}")
if(shards LESS 2)
  set(content "add_test([==[${NAME}]==] [==[${PROGRAM}]==])\n")
  string(APPEND content "set_tests_properties([==[${NAME}]==] PROPERTIES FIXTURES_REQUIRED printsys ENVIRONMENT "
         "\"QT_QPA_PLATFORM=offscreen;CUPS_SERVER=${PRINT_SERVER}\")\n")
else()
  set(content "")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test "${NAME}.${number}/${shards}")
    string(APPEND content "add_test([==[${test}]==] [==[${PROGRAM}]==])\n")
    string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES FIXTURES_REQUIRED printsys ENVIRONMENT "
           "\"QT_QPA_PLATFORM=offscreen;CUPS_SERVER=${PRINT_SERVER};GTEST_TOTAL_SHARDS=${shards};"
           "GTEST_SHARD_INDEX=${index}\")\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${content}")
