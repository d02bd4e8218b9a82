# Compiler settings that hold for every target.

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_SANITIZE "-O1 -g1")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -D_GLIBCXX_ASSERTIONS")

# Fusing a multiply and an add changes the rounding, and with it which unit or tree leaf wins.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-math-errno -fno-semantic-interposition)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports overlapping copies that do not exist inside std::string's operator+.
  add_compile_options(-Wno-restrict)
endif()

if(ZUV_SANITIZE)
  add_compile_options(-fsanitize=${ZUV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZUV_SANITIZE})
  if(ZUV_SANITIZE MATCHES fuzzer)
    # Tracing comparisons takes almost half the time, and the seeds hold the magic numbers anyway.
    add_compile_options(-fno-sanitize-coverage=trace-cmp,indirect-calls)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With sanitizers g++ reports uninitialised reads that do not exist inside <regex>.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

find_program(ZUV_CCACHE ccache)
if(ZUV_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ZUV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZUV_CCACHE})
endif()
