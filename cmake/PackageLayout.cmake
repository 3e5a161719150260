# Run by CPack on the Debian package's staging folder, before it is packed
# (CPACK_PRE_BUILD_SCRIPTS, cmake/Package.cmake):
# - Debian keeps the programs of games in /usr/games (its policy, 11.11);
#   an install keeps them in bin/. The game finds its content from either
#   (../share/grendivar).
# - strip leaves the .comment and .note sections, which no one needs.
# - lintian's findings that are not faults are explained in the overrides
#   the package carries (dist/linux/lintian-overrides).
# - the libraries the programs link become dependencies, as dpkg-shlibdeps
#   finds them (CPack's own way runs `file` on each of the content's files
#   first, some fifteen seconds; the programs are known here).
cmake_minimum_required(VERSION 3.25)
set(_root "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT IS_DIRECTORY "${_root}/bin")
  message(FATAL_ERROR "PackageLayout: no programs in ${_root}/bin")
endif()
file(RENAME "${_root}/bin" "${_root}/games")
file(GLOB _programs "${_root}/games/*")
foreach(_program IN LISTS _programs)
  execute_process(COMMAND "${CPACK_GRENDIVAR_STRIP}" --remove-section=.comment --remove-section=.note "${_program}"
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "PackageLayout: cannot strip ${_program}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${_root}/share/lintian/overrides")
configure_file("${CPACK_GRENDIVAR_LINTIAN_OVERRIDES}" "${_root}/share/lintian/overrides/grendivar" COPYONLY)

# dpkg-shlibdeps wants a debian/control where it runs; it reads nothing from it.
set(_scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${_scratch}/debian")
file(WRITE "${_scratch}/debian/control" "")
set(_elf "")
foreach(_program IN LISTS _programs)
  list(APPEND _elf "-e${_program}")
endforeach()
execute_process(COMMAND "${CPACK_GRENDIVAR_SHLIBDEPS}" -O ${_elf}
                WORKING_DIRECTORY "${_scratch}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
file(REMOVE_RECURSE "${_scratch}")
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "PackageLayout: dpkg-shlibdeps failed (${_rc}):\n${_err}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
