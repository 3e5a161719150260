# The art build: every SVG under content/art/ becomes a PNG of the same
# resource path in ${GRENDIVAR_GENERATED_DIR}, the content root the game
# reads after the source folder (content/art/ui/button.svg -> <build>/content/
# ui/button.png -> resource path "ui/button"). The glob re-runs at every
# build, so new art joins without a CMake edit; each file has its own command,
# so only changed drawings are drawn again. See docs/ART.md.
find_program(GRENDIVAR_RSVG_CONVERT rsvg-convert)
if(NOT GRENDIVAR_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is needed to build the game's art (Debian: librsvg2-bin; scripts/setup-deps installs it)")
endif()

set(_art_root "${GRENDIVAR_CONTENT_DIR}/art")
file(GLOB_RECURSE _art_svgs RELATIVE "${_art_root}" CONFIGURE_DEPENDS "${_art_root}/*.svg")
list(SORT _art_svgs)

set(_art_pngs "")
set(_art_list "")
foreach(_svg IN LISTS _art_svgs)
  string(REGEX REPLACE "\\.svg$" ".png" _rel_png "${_svg}")
  string(APPEND _art_list "${_rel_png}\n")
  set(_png "${GRENDIVAR_GENERATED_DIR}/${_rel_png}")
  get_filename_component(_png_dir "${_png}" DIRECTORY)
  # Drawn to a temporary name and renamed, so a failed drawing never leaves
  # a half-written PNG that the game would load.
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_png_dir}"
    COMMAND "${GRENDIVAR_RSVG_CONVERT}" --format=png --output "${_png}.part" "${_art_root}/${_svg}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${_png}.part" "${_png}"
    DEPENDS "${_art_root}/${_svg}"
    COMMENT "Drawing art ${_svg}"
    VERBATIM)
  list(APPEND _art_pngs "${_png}")
endforeach()

# A drawing that was removed must not live on as a stale PNG: forget the PNGs
# this build made for SVGs that are gone.
include("${CMAKE_CURRENT_LIST_DIR}/StaleOutputs.cmake")
grendivar_forget_stale_outputs(MANIFEST "${CMAKE_BINARY_DIR}/art-manifest.txt" OUTPUTS ${_art_pngs})

# The list of every picture drawn, beside them: the game refuses to start on
# content that lacks any (a source folder without its drawings), instead of
# showing stand-ins everywhere. Written only when the list changes.
file(CONFIGURE OUTPUT "${GRENDIVAR_GENERATED_DIR}/drawn-art.list" CONTENT "${_art_list}")

add_custom_target(grendivar_art ALL DEPENDS ${_art_pngs})
# For what packs the pictures (the browser build's content): a target
# dependency only orders, a changed picture must pack again.
set(GRENDIVAR_ART_FILES ${_art_pngs})
