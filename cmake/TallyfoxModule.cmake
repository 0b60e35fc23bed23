# tallyfox_module(<name> [SHARED] SOURCES <files> [LIBS <targets>] [TESTS <files>]
#                  [TEST_LIBS <targets>] [TEST_MAIN <target>])
#
# One module is one static library (a shared one with SHARED) and, when it has tests, one GoogleTest
# executable <name>_tests registered with CTest. Headers are included by their
# path from the repository root ("platform/text/number_text.h"). TEST_MAIN
# names the library holding the tests' main(): tallyfox_test_main (default) or
# tallyfox_gui_test_main for tests that create widgets.
function(tallyfox_module name)
  cmake_parse_arguments(M "SHARED" "TEST_MAIN" "SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  if(NOT M_TEST_MAIN)
    set(M_TEST_MAIN tallyfox_test_main)
  endif()
  if(M_SHARED)
    add_library(${name} SHARED ${M_SOURCES})
  else()
    add_library(${name} STATIC ${M_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  if(M_TESTS AND TALLYFOX_TESTS)
    add_executable(${name}_tests ${M_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name} ${M_TEST_LIBS} ${M_TEST_MAIN})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# tallyfox_bench(<name> [OWN_MAIN] SOURCES <files> LIBS <targets>): a
# benchmark bench_<name>; OWN_MAIN when its sources hold their own main.
function(tallyfox_bench name)
  cmake_parse_arguments(B "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  if(B_OWN_MAIN)
    target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  else()
    target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  endif()
endfunction()

# tallyfox_fuzz(<name> SOURCES <files> LIBS <targets>): a libFuzzer target
# fuzz_<name>, one of the target fuzz_targets; its seed inputs live in
# fuzz/corpus/<name>/.
function(tallyfox_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
endfunction()
