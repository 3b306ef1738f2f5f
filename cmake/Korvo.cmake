# korvo_library(NAME DEPS dep... PRIVATE dep...): one static library from every source below
# src/NAME. DEPS are the libraries its headers use, passed on to whoever links it; PRIVATE ones
# only its sources use. Either way only layers below it (KORVO_LAYERS), which
# scripts/check-layers checks.
function(korvo_library name)
  cmake_parse_arguments(K "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${K_DEPS} PRIVATE ${K_PRIVATE})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# korvo_test(NAME DEPS dep...): one GoogleTest executable from the calling folder's sources,
# with the shared main.
function(korvo_test name)
  cmake_parse_arguments(K "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A subfolder with its own CMakeLists.txt is a test executable of its own.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE test_main ${K_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE
      KORVO_TESTDATA_DIR="${KORVO_TESTDATA_DIR}"
      KORVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KORVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# korvo_bench(NAME SOURCES... DEPS dep...): one Google Benchmark executable.
function(korvo_bench name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE bench_main ${K_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
      KORVO_TESTDATA_DIR="${KORVO_TESTDATA_DIR}"
      KORVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# korvo_add_subfolders(): adds every direct subfolder of the calling folder that has its own
# CMakeLists.txt, so a new test, benchmark or tool folder needs no edit here.
function(korvo_add_subfolders)
  file(GLOB sub_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS sub_dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
