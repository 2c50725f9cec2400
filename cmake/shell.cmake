# shell_library(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...): one static library per folder. DEPS are
# the libraries its headers include; PRIVATE_DEPS those only its sources use.
function(shell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC shell_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# shell_test(NAME [OWN_MAIN] SOURCES ... DEPS ... [LABELS ...]): one GoogleTest binary, one ctest entry.
# OWN_MAIN: the sources define main() (for instance to install a global test environment).
function(shell_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE shell_options ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  get_property(marking DIRECTORY PROPERTY SHELL_SKIPS_MARKED)
  if(NOT marking)
    set_property(DIRECTORY PROPERTY SHELL_SKIPS_MARKED TRUE)
    cmake_language(DEFER CALL shell_mark_skips)
  endif()
endfunction()

# At the end of a test folder: each of its tests that prints "skipped: REASON" (a program that
# cannot run in this build) counts as skipped.
function(shell_mark_skips)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set_tests_properties(${tests} PROPERTIES SKIP_REGULAR_EXPRESSION "(^|\n)skipped: ")
endfunction()

# shell_bench(NAME SOURCES ... DEPS ...): a benchmark program under bench/.
function(shell_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE shell_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# shell_bindings(NAME DEPS ...): the target of a folder's *Bindings.h headers, the native side of
# its binding table; it links what those headers need, and the table names it in its `link` line.
function(shell_bindings name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE shell_options ${ARG_DEPS})
endfunction()
