# Compile options shared by every Grendivar target.
add_library(grendivar_options INTERFACE)
target_compile_options(grendivar_options INTERFACE -Wall -Wextra -Wpedantic)
if(GRENDIVAR_WARNINGS_AS_ERRORS)
  target_compile_options(grendivar_options INTERFACE -Werror)
endif()
if(GRENDIVAR_SANITIZE)
  target_compile_options(grendivar_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(grendivar_options INTERFACE -fsanitize=address,undefined)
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
# component fields; a precompiled header per target pays it once.
option(GRENDIVAR_PCH "Precompile the heavy standard and JSON headers" ON)
function(grendivar_use_pch target)
  if(GRENDIVAR_PCH)
    target_precompile_headers(${target} PRIVATE
      <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <algorithm>)
  endif()
endfunction()
