# The game on a desktop: its entry, its icon at the sizes desktops ask for,
# its software-centre metainfo with the screenshots it names, and the manual
# pages, all made by the build (target grendivar_desktop, part of the default
# build) and installed by cmake/Install.cmake.
set(GRENDIVAR_APP_ID "org.example.grendivar" CACHE STRING "The reverse-DNS id of the game's metainfo")
set(GRENDIVAR_HOMEPAGE "https://grendivar.example.org/" CACHE STRING "The game's home page")
set(GRENDIVAR_CONTACT_EMAIL "grendivar@example.org" CACHE STRING "Where to write about the game and its package")
set(GRENDIVAR_SCREENSHOT_URL "https://grendivar.example.org/screenshots" CACHE STRING
    "Where the build's screenshots (build/<preset>/desktop/screenshots) are published")

set(_desktop_src "${PROJECT_SOURCE_DIR}/dist/linux")
set(_desktop_out "${PROJECT_BINARY_DIR}/desktop")
set(_icon_svg "${GRENDIVAR_CONTENT_DIR}/art/icons/grendivar.svg")
set(_desktop_files "")

# The icon: the drawing itself as the scalable one, and drawn again at each
# fixed size (a 16-pixel icon drawn from the SVG, not shrunk from 256).
set(GRENDIVAR_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(_size IN LISTS GRENDIVAR_ICON_SIZES)
  set(_png "${_desktop_out}/icons/${_size}x${_size}/grendivar.png")
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_desktop_out}/icons/${_size}x${_size}"
    COMMAND "${GRENDIVAR_RSVG_CONVERT}" --width=${_size} --height=${_size} --format=png --output "${_png}.part" "${_icon_svg}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${_png}.part" "${_png}"
    DEPENDS "${_icon_svg}"
    COMMENT "Drawing the ${_size}x${_size} icon"
    VERBATIM)
  list(APPEND _desktop_files "${_png}")
  install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
install(FILES "${_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

install(FILES "${_desktop_src}/grendivar.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

set(_metainfo "${_desktop_out}/${GRENDIVAR_APP_ID}.metainfo.xml")
configure_file("${_desktop_src}/grendivar.metainfo.xml.in" "${_metainfo}" @ONLY)
install(FILES "${_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The screenshots the metainfo names, taken headless from the levels' own
# replays part-way through (the same pictures on every machine). Not part of
# the default build: `cmake --build --preset release --target grendivar_screenshots`.
set(_shots "${_desktop_out}/screenshots")
set(_shot_files "")
foreach(_shot "level-1 1 700" "board 0 500" "level-6 6 1000")
  string(REPLACE " " ";" _shot "${_shot}")
  list(GET _shot 0 _name)
  list(GET _shot 1 _level)
  list(GET _shot 2 _frame)
  set(_replay "${GRENDIVAR_CONTENT_DIR}/replays/level-${_level}.replay")
  add_custom_command(
    OUTPUT "${_shots}/${_name}.png"
    COMMAND "${CMAKE_COMMAND}" "-DGAME=$<TARGET_FILE:grendivar>" -DLEVEL=${_level} "-DREPLAY=${_replay}"
            -DFRAME=${_frame} "-DOUT=${_shots}/${_name}.png" -P "${PROJECT_SOURCE_DIR}/cmake/Screenshot.cmake"
    DEPENDS grendivar grendivar_art "${_replay}" "${PROJECT_SOURCE_DIR}/cmake/Screenshot.cmake"
    COMMENT "Taking the screenshot ${_name}.png"
    VERBATIM)
  list(APPEND _shot_files "${_shots}/${_name}.png")
endforeach()
add_custom_target(grendivar_screenshots DEPENDS ${_shot_files})

# Manual pages, from each program's --help (help2man) with the sections of
# dist/linux/manual.h2m, and the package's change log, compressed as Debian
# wants them. The pages carry the project's version, not the commit.
find_program(GRENDIVAR_HELP2MAN help2man)
find_program(GRENDIVAR_GZIP gzip)
set(_man_grendivar "build a robot, then play twelve platform levels with it")
set(_man_grendivar-savetool "show and write the save file of Grendivar")
set(_man_grendivar-levelcheck "check level maps of Grendivar")
if(GRENDIVAR_HELP2MAN AND GRENDIVAR_GZIP)
  foreach(_page "grendivar 6 grendivar" "grendivar-savetool 1 savetool" "grendivar-levelcheck 1 levelcheck")
    string(REPLACE " " ";" _page "${_page}")
    list(GET _page 0 _name)
    list(GET _page 1 _section)
    list(GET _page 2 _target)
    set(_man "${_desktop_out}/man/${_name}.${_section}")
    add_custom_command(
      OUTPUT "${_man}.gz"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${_desktop_out}/man"
      COMMAND "${GRENDIVAR_HELP2MAN}" --no-info --section=${_section} "--name=${_man_${_name}}"
              --version-string=${PROJECT_VERSION} "--include=${_desktop_src}/manual.h2m"
              --output=${_man} "$<TARGET_FILE:${_target}>"
      COMMAND "${GRENDIVAR_GZIP}" -9nf "${_man}"
      DEPENDS ${_target} "${_desktop_src}/manual.h2m"
      COMMENT "Writing the manual page ${_name}(${_section})"
      VERBATIM)
    list(APPEND _desktop_files "${_man}.gz")
    install(FILES "${_man}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${_section}")
  endforeach()
else()
  message(STATUS "grendivar: no manual pages without help2man and gzip (scripts/setup-deps --test installs them)")
endif()
if(GRENDIVAR_GZIP)
  add_custom_command(
    OUTPUT "${_desktop_out}/changelog.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_desktop_src}/changelog" "${_desktop_out}/changelog"
    COMMAND "${GRENDIVAR_GZIP}" -9nf "${_desktop_out}/changelog"
    DEPENDS "${_desktop_src}/changelog"
    COMMENT "Compressing the change log"
    VERBATIM)
  list(APPEND _desktop_files "${_desktop_out}/changelog.gz")
  install(FILES "${_desktop_out}/changelog.gz" DESTINATION "${GRENDIVAR_INSTALL_DOC}")
endif()

add_custom_target(grendivar_desktop ALL DEPENDS ${_desktop_files})
