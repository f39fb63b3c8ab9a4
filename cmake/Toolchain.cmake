# Compiler, linker and cache settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror
                    -Wno-missing-field-initializers -fno-semantic-interposition)
# GCC 12 raises these on correct uses of std::string and std::vector.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-array-bounds>")
# GCC 12's late dead-store pass drops live stores to a large temporary that is then copied, as in `state = {}`.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-fno-dse>")

# Players exchange commands, never state, so every build must round every operation alike.
add_compile_options(-ffp-contract=off -fno-fast-math -fno-math-errno)

set(ZYN_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
if(ZYN_SANITIZE)
  add_compile_options(-fsanitize=${ZYN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1
                      "$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>")
  add_link_options(-fsanitize=${ZYN_SANITIZE})
endif()
# How many times longer a test may take in such a build.
if(ZYN_SANITIZE MATCHES "thread")
  set(ZYN_SANITIZED_SLOWDOWN 5)
else()
  set(ZYN_SANITIZED_SLOWDOWN 3)
endif()

find_program(ZYN_CCACHE ccache)
if(ZYN_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${ZYN_CCACHE}")
endif()

find_program(ZYN_MOLD mold)
if(ZYN_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
