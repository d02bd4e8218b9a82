# How a folder becomes a target. Each function takes every source file in and below the folder.

function(zuv_glob_sources result)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.c *.cpp)
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# zuv_layer(<name> [USES <target>...] [GENERATED <file>...])
# One layer of libzuv.so, as the static library zuv_<name>.
function(zuv_layer name)
  cmake_parse_arguments(ARG "" "" "USES;GENERATED" ${ARGN})
  zuv_glob_sources(sources)
  add_library(zuv_${name} STATIC ${sources} ${ARG_GENERATED})
  target_include_directories(zuv_${name}
    PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src
    PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(zuv_${name} PUBLIC ${ARG_USES})
  set_property(GLOBAL APPEND PROPERTY ZUV_LAYERS zuv_${name})
endfunction()

# zuv_kit(<name> [USES <target>...])
# One group of data writers, as the static library voicekit_<name>. Programs (*_main.cpp) are left
# to zuv_program.
function(zuv_kit name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  zuv_glob_sources(sources)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(voicekit_${name} STATIC ${sources})
  target_include_directories(voicekit_${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(voicekit_${name} PUBLIC ${ARG_USES})
endfunction()

# zuv_program(<name> <source>... [USES <target>...])
# A program at the top of the build folder.
function(zuv_program name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_USES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# zuv_tests(<name> [USES <target>...] [NEEDS <target>...])
# The folder's *_test.cpp files become the program <name>_test, its *_threads_test.cpp files
# <name>_threads_test, which also runs under ThreadSanitizer, and its *allocation_failure_test.cpp
# files <name>_allocation_failure_test, the one program of the folder whose allocations can be
# refused: its allocator replaces the sanitizers' own checks of new and delete. The other sources
# are their fixtures, the library <name>_fixtures, which other folders may use too. NEEDS names
# data to build first.
function(zuv_tests name)
  cmake_parse_arguments(ARG "" "" "USES;NEEDS" ${ARGN})
  zuv_glob_sources(fixtures)
  set(tests ${fixtures})
  list(FILTER fixtures EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  set(thread_tests ${tests})
  set(allocation_tests ${tests})
  list(FILTER tests EXCLUDE REGEX "(_threads|allocation_failure)_test\\.cpp$")
  list(FILTER thread_tests INCLUDE REGEX "_threads_test\\.cpp$")
  list(FILTER allocation_tests INCLUDE REGEX "allocation_failure_test\\.cpp$")

  if(fixtures)
    add_library(${name}_fixtures STATIC ${fixtures})
    target_link_libraries(${name}_fixtures PUBLIC test_support ${ARG_USES})
  else()
    add_library(${name}_fixtures INTERFACE)
    target_link_libraries(${name}_fixtures INTERFACE test_support ${ARG_USES})
  endif()

  if(tests)
    zuv_test_program(${name}_test ${name} "${tests}" "${ARG_NEEDS}" ${name})
  endif()
  if(thread_tests)
    zuv_test_program(${name}_threads_test ${name} "${thread_tests}" "${ARG_NEEDS}" threads)
    add_dependencies(thread_tests ${name}_threads_test)
  endif()
  if(allocation_tests)
    zuv_test_program(${name}_allocation_failure_test ${name} "${allocation_tests}" "${ARG_NEEDS}"
      ${name})
    target_link_libraries(${name}_allocation_failure_test PRIVATE refused_allocations)
  endif()
endfunction()

function(zuv_test_program program folder sources needs label)
  add_executable(${program} ${sources})
  target_link_libraries(${program} PRIVATE ${folder}_fixtures GTest::gmock_main)
  if(needs)
    add_dependencies(${program} ${needs})
  endif()
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_PREFIX ${folder}. PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

function(zuv_add_folders)
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
  endforeach()
endfunction()
