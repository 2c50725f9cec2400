# shell_library(NAME SOURCES ... DEPS ...): one static library per folder.
function(shell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC shell_options ${ARG_DEPS})
endfunction()

# shell_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest binary, run as one ctest entry.
function(shell_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE shell_options ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_SOURCES MATCHES "main")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# shell_bench(NAME SOURCES ... DEPS ...): a benchmark program under bench/.
function(shell_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE shell_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
