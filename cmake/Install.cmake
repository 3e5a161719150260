# What `cmake --install` puts where (the Debian package holds the same, under
# /usr; cmake/Package.cmake):
#
#   bin/grendivar, bin/grendivar-savetool, bin/grendivar-levelcheck
#   share/grendivar/        the content: the source content/ without its
#                           sources (the SVG drawings, the sound recipes and
#                           tunes, notes), merged with
#                           everything the build generates into its content/
#                           (the drawn PNGs and whatever else is made there)
#   share/applications/grendivar.desktop
#   share/icons/hicolor/{scalable,NxN}/apps/grendivar.{svg,png}
#   share/metainfo/<app id>.metainfo.xml
#   share/man/man6/grendivar.6.gz, share/man/man1/grendivar-*.1.gz
#   share/doc/grendivar/    copyright, changelog.gz, README.md
#
# The game finds share/grendivar from bin/ wherever the prefix is copied to
# (engine/platform/ContentFolders.hpp), so nothing here is baked in.
if(EMSCRIPTEN OR NOT TARGET grendivar)
  return()
endif()

set(GRENDIVAR_INSTALL_CONTENT "${CMAKE_INSTALL_DATADIR}/grendivar")
# The package's name, not the project's ("Grendivar"): Debian looks there.
set(GRENDIVAR_INSTALL_DOC "${CMAKE_INSTALL_DATAROOTDIR}/doc/grendivar")

install(TARGETS grendivar levelcheck savetool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Content sources that the build turns into something else, and notes for
# the people who make it: not part of an install.
set(GRENDIVAR_CONTENT_SOURCE_PATTERNS "\\.svg$" "\\.sfx$" "\\.abc$" "\\.md$")
file(GLOB_RECURSE _content_files RELATIVE "${GRENDIVAR_CONTENT_DIR}" CONFIGURE_DEPENDS "${GRENDIVAR_CONTENT_DIR}/*")
list(SORT _content_files)
foreach(_file IN LISTS _content_files)
  set(_source OFF)
  foreach(_pattern IN LISTS GRENDIVAR_CONTENT_SOURCE_PATTERNS)
    if(_file MATCHES "${_pattern}")
      set(_source ON)
    endif()
  endforeach()
  if(NOT _source)
    get_filename_component(_dir "${_file}" DIRECTORY)
    install(FILES "${GRENDIVAR_CONTENT_DIR}/${_file}" DESTINATION "${GRENDIVAR_INSTALL_CONTENT}/${_dir}")
  endif()
endforeach()
# The whole generated folder, as it is at install time: whatever a build
# step draws or renders into it is installed without a rule of its own.
install(DIRECTORY "${GRENDIVAR_GENERATED_DIR}/" DESTINATION "${GRENDIVAR_INSTALL_CONTENT}"
        PATTERN "*.part" EXCLUDE)

include(cmake/Desktop.cmake)

install(FILES "${PROJECT_SOURCE_DIR}/dist/linux/copyright" "${PROJECT_SOURCE_DIR}/README.md"
        DESTINATION "${GRENDIVAR_INSTALL_DOC}")

include(cmake/Package.cmake)
