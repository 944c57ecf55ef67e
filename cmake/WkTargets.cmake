# Helpers that give every library and test the same shape.

# wk_test(<name> [LAYER <layer>] SOURCES ... LIBS ...): one GoogleTest binary registered with
# ctest. A test of a module layer sees that layer's include root (cmake/WkLayers.cmake) and links
# the objects of every layer. Tests run from the repository root so that they can find examples/
# and test data.
function(wk_test name)
  if(NOT WK_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "LAYER" "SOURCES;LIBS" ${ARGN})
  if(T_LAYER)
    list(APPEND T_SOURCES ${WK_OBJECTS})
    list(APPEND T_LIBS ${WK_LIBS})
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_LAYER)
    target_include_directories(${name} PRIVATE ${WK_LAYER_ROOTS}/${T_LAYER})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "WK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# wk_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program named bench_<name>.
function(wk_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# wk_fuzzer(<name> SOURCES ... LIBS ... [MAX_LEN bytes]): a libFuzzer target plus a short smoke
# run under ctest. MAX_LEN (default 4096) is the largest input the run makes.
function(wk_fuzzer name)
  if(NOT WK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # New inputs go to a scratch folder in the build tree; the seed corpus stays untouched.
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set(scratch ${CMAKE_BINARY_DIR}/fuzz-scratch/${name})
  file(MAKE_DIRECTORY ${scratch})
  add_test(NAME ${name}_smoke
           COMMAND ${name} -runs=200000 -max_len=${F_MAX_LEN} -timeout=10 ${scratch} ${corpus}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
