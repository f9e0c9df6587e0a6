# One library per source folder. Sources are found by glob so that adding a
# file needs no edit here; CONFIGURE_DEPENDS re-runs the glob on every build.
# A folder without sources yet becomes an interface library so that targets
# depending on it still link.
function(hacklands_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp" "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.c")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per folder of tests/ that holds *Test.cpp files, linked
# against the library that folder mirrors, GoogleTest and the shared support.
# SERIAL: its tests run while no other test runs (they need the display alone).
function(hacklands_test_folder folder lib)
  cmake_parse_arguments(ARG "SERIAL" "" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*Test.cpp")
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${folder}")
  string(REPLACE "/" "_" name "test_${rel}")
  string(TOLOWER "${name}" name)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${lib} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "HACKLANDS_SOURCE_DIR=${CMAKE_SOURCE_DIR}" RUN_SERIAL ${serial})
endfunction()
