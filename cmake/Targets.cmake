# The few kinds of target that the project has. Each folder lists its own sources.

# Adds every folder below `root` that has a CMakeLists.txt.
function(zyn_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory("${folder}")
  endforeach()
endfunction()

# Headers are included by their path below src/, tools/ or tests/.
function(zyn_include_root target scope)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX MATCH "^[^/]+" root "${folder}")
  target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}/${root}")
endfunction()

# zyn_library(name [SOURCES file...] [PUBLIC library...] [PRIVATE library...])
function(zyn_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    zyn_include_root(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    zyn_include_root(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
  endif()
endfunction()

# zyn_program(name SOURCES file... LIBRARIES library...)
function(zyn_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  zyn_include_root(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(ZYN_SANITIZE)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:sanitizer_defaults>)
  endif()
endfunction()

# zyn_test(name LABEL label SOURCES file... LIBRARIES library... [DISPLAY] [TIMEOUT seconds] [PROCESSORS n])
#
# Every test case runs in a process of its own; with DISPLAY, also on an X display of its own. A case that keeps
# several cores busy says so with PROCESSORS.
function(zyn_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY" "LABEL;TIMEOUT;PROCESSORS" "SOURCES;LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  # A sanitized build runs several times slower; its limits grow alike, so a case fails for what it does, not for the
  # build it runs in.
  if(ZYN_SANITIZE)
    math(EXPR arg_TIMEOUT "${arg_TIMEOUT} * ${ZYN_SANITIZED_SLOWDOWN}")
  endif()
  if(NOT arg_PROCESSORS)
    set(arg_PROCESSORS 1)
  endif()
  zyn_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} test_support GTest::gmock_main)
  target_compile_options(${name} PRIVATE -O1)
  if(arg_DISPLAY)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/with-display")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${arg_TIMEOUT} PROCESSORS ${arg_PROCESSORS})
endfunction()

# zyn_benchmark(name SOURCES file... LIBRARIES library...)
function(zyn_benchmark name)
  zyn_program(${name} ${ARGN} benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/benchmarks")
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()
