# Writes the header with the version and the commit (see app/version):
#   cmake -DSOURCE_DIR=<src> -DOUT=<header> -DVERSION=<x.y.z> [-DCOMMIT=<given>] -P cmake/WriteVersion.cmake
# Run at every build; the header changes only when the commit does, so
# nothing is compiled again otherwise.
cmake_minimum_required(VERSION 3.25)
set(commit "${COMMIT}")
if(commit STREQUAL "")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      set(commit "")
    else()
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        string(APPEND commit "-modified")
      endif()
    endif()
  endif()
endif()
# Only letters, digits, dots and dashes reach the C string.
string(REGEX REPLACE "[^A-Za-z0-9.+-]" "" commit "${commit}")
string(REGEX REPLACE "[^A-Za-z0-9.+-]" "" VERSION "${VERSION}")
file(CONFIGURE OUTPUT "${OUT}"
     CONTENT "#define GRENDIVAR_BUILD_VERSION \"${VERSION}\"\n#define GRENDIVAR_BUILD_COMMIT \"${commit}\"\n"
     @ONLY)
