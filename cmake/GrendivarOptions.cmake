# Compile options shared by every Grendivar target.
add_library(grendivar_options INTERFACE)
target_compile_options(grendivar_options INTERFACE -Wall -Wextra -Wpedantic)
if(GRENDIVAR_WARNINGS_AS_ERRORS)
  target_compile_options(grendivar_options INTERFACE -Werror)
endif()
if(GRENDIVAR_SANITIZE)
  # float-cast-overflow is not part of gcc's "undefined": without it a double
  # too big for an int ("width": 7e70 in a map) converts unseen. Clang's
  # "undefined" has it already; naming it keeps both compilers alike.
  set(_grendivar_ub undefined)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=float-cast-overflow")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=float-cast-overflow")
  check_cxx_source_compiles("int main() { return 0; }" GRENDIVAR_HAS_FLOAT_CAST_OVERFLOW)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(GRENDIVAR_HAS_FLOAT_CAST_OVERFLOW)
    string(APPEND _grendivar_ub ",float-cast-overflow")
  endif()
  target_compile_options(grendivar_options INTERFACE -fsanitize=address,${_grendivar_ub} -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=${_grendivar_ub})
  target_link_options(grendivar_options INTERFACE -fsanitize=address,${_grendivar_ub})
endif()

# The fuzz targets (fuzz/) need libFuzzer, which comes with clang. Every
# target of such a build carries the fuzzer's coverage counters, so the
# readers the fuzz targets drive (which live in the ordinary libraries) guide
# the fuzzer; programs without a fuzzer main ignore the counters (the
# sanitizer runtime answers them).
if(GRENDIVAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GRENDIVAR_FUZZ needs clang for libFuzzer (the asan preset sets it)")
  endif()
  if(NOT GRENDIVAR_SANITIZE)
    message(FATAL_ERROR "GRENDIVAR_FUZZ needs GRENDIVAR_SANITIZE: a fuzz target without the sanitizers finds only crashes")
  endif()
  target_compile_options(grendivar_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(grendivar_options INTERFACE ${PROJECT_SOURCE_DIR})

# grendivar_add_library(name SOURCES ... DEPS ...)
function(grendivar_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC grendivar_options ${ARG_DEPS})
  grendivar_use_pch(${name})
endfunction()

# The JSON header costs about two seconds in every file that declares
# component fields, so it is precompiled. One precompiled header serves every
# target: a header per target would be built dozens of times and takes about
# a hundred megabytes of disk each. The macros that targets define on their
# own (data folders and the like) do not appear in these headers, so one
# header stays valid for all of them; -Winvalid-pch says so if that changes.
option(GRENDIVAR_PCH "Precompile the heavy standard and JSON headers" ON)
if(GRENDIVAR_PCH)
  add_library(grendivar_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(grendivar_pch PUBLIC grendivar_options)
  target_precompile_headers(grendivar_pch PRIVATE
    <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <algorithm>)
endif()
function(grendivar_use_pch target)
  if(GRENDIVAR_PCH)
    target_precompile_headers(${target} REUSE_FROM grendivar_pch)
  endif()
endfunction()
