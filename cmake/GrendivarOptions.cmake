# Compile options shared by every Grendivar target.
add_library(grendivar_options INTERFACE)
target_compile_options(grendivar_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 at -O3 reports copies inside std::string as overflowing, overreading
# or overlapping their bounds wherever a short string is appended to a
# temporary ("a" + std::to_string(n)):
# its range analysis is wrong there, and the unity batches move where it
# inlines, so the reports move too. The sanitizer build (clang) watches real
# overflows at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(grendivar_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()
# The browser's clang 14 has coroutines only in their experimental form
# (engine/schedule/Routine.hpp takes it where <coroutine> is missing) and
# warns at every routine that the form goes away in a later clang.
if(EMSCRIPTEN)
  target_compile_options(grendivar_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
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
# Hardened programs, as Debian builds its own: checked libc calls where the
# compiler knows the sizes, a stack protector, and a relocation table that is
# read-only once the program runs (lintian looks for each). Not with the
# sanitizers, which check on their own, nor in the browser.
option(GRENDIVAR_HARDEN "Build with the usual hardening flags" ON)
if(GRENDIVAR_HARDEN AND NOT GRENDIVAR_SANITIZE AND NOT EMSCRIPTEN)
  target_compile_options(grendivar_options INTERFACE -fstack-protector-strong
                         "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(grendivar_options INTERFACE -Wl,-z,relro -Wl,-z,now)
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
if(EMSCRIPTEN)
  # WebAssembly builds catch no exceptions unless told to, and the game
  # catches the JSON reader's; memory grows with the content like a heap.
  target_compile_options(grendivar_options INTERFACE -fexceptions)
  target_link_options(grendivar_options INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)
endif()

# grendivar_runs_under_node(target): a program of the browser build that runs
# as a command under node instead (the tests, the tools, the headless game),
# with the machine's files as its own and its exit status kept.
function(grendivar_runs_under_node target)
  if(EMSCRIPTEN)
    # -O1 last: nobody downloads these, and the size optimiser the page gets
    # takes minutes per test binary at link time.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -O1)
  endif()
endfunction()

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
  # The header includes nlohmann-json, so it links it like any user would
  # (natively the header is found in /usr/include without it; a cross build
  # has its own include folders).
  target_link_libraries(grendivar_pch PUBLIC grendivar_options nlohmann_json::nlohmann_json)
  set(GRENDIVAR_PCH_HEADERS <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <algorithm>)
  target_precompile_headers(grendivar_pch PRIVATE ${GRENDIVAR_PCH_HEADERS})
endif()
function(grendivar_use_pch target)
  if(GRENDIVAR_PCH)
    target_precompile_headers(${target} REUSE_FROM grendivar_pch)
  endif()
endfunction()

# Unity builds: a target's sources compile a few at a time as one file, so
# the precompiled header is loaded and the headers they share are read once
# per batch instead of once per file (the tests are most of the build's
# time, and most of a test file's time is its headers). On in every build,
# so a name that two files of a batch both define fails for everyone, not
# only in CI: give file-local helpers names of their own. A file that cannot
# share a batch says why and sets SKIP_UNITY_BUILD_INCLUSION.
option(GRENDIVAR_UNITY "Compile the tests and the game's layers in batches of files (unity builds)" ON)
set(GRENDIVAR_UNITY_BATCH_SIZE 8 CACHE STRING "How many sources a unity batch holds")
function(grendivar_use_unity target)
  if(GRENDIVAR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GRENDIVAR_UNITY_BATCH_SIZE})
    # In a batch every file is an included one, and gcc takes a test's
    # fixture in an anonymous namespace for one in a header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# grendivar_tool_name(target name): the tool's file is `name`, the name it is
# installed under, and its target's own name stays a link to it in the build
# folder, for the scripts and the people who call it that.
function(grendivar_tool_name target name)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E create_symlink ${name} "$<TARGET_FILE_DIR:${target}>/${target}"
    VERBATIM)
endfunction()
