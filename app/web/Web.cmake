# The browser build of the game (included from app/CMakeLists.txt when the
# compiler is the WebAssembly one):
#
#   grendivar.html .js .wasm   the page and the game (the page is ours: shell.html)
#   grendivar.data .data.js    the content, the drawn art, the effects and
#                              jingles and the fonts, packed apart from the
#                              code, so new content packs again without
#                              linking the game again
#   grendivar-music.data .js   the music loops: a package of their own that
#                              the page fetches once the game has started
#   grendivar-node.js .wasm    the same game as a node command on the
#                              machine's own files (the replays, headless runs)
#
# A browser has no fontconfig: the fonts the game draws with on a desktop
# (DejaVu Sans for Latin letters, WenQuanYi Micro Hei for Chinese) are cut down
# to the characters the content and the code can show and shipped as
# fonts/*.ttf in the generated content, where engine/sdl/FontLibrary looks.
set(_web_dir "${CMAKE_CURRENT_LIST_DIR}")

find_program(GRENDIVAR_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
find_program(GRENDIVAR_PYTHON3 NAMES python3 NO_CMAKE_FIND_ROOT_PATH)
if(NOT GRENDIVAR_PYFTSUBSET OR NOT GRENDIVAR_PYTHON3)
  message(FATAL_ERROR "The browser build subsets its fonts with pyftsubset (Debian: fonttools; scripts/web installs it)")
endif()
set(GRENDIVAR_WEB_LATIN_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "The font of Latin texts in the browser build")
set(GRENDIVAR_WEB_CJK_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The font of Chinese texts in the browser build")
foreach(_font GRENDIVAR_WEB_LATIN_FONT GRENDIVAR_WEB_CJK_FONT)
  if(NOT EXISTS "${${_font}}")
    message(FATAL_ERROR "${_font}: no font at ${${_font}} (Debian: fonts-dejavu-core, fonts-wqy-microhei)")
  endif()
endforeach()

# Every file whose characters can reach the screen; a changed string table
# cuts the fonts again.
file(GLOB_RECURSE _web_text_sources CONFIGURE_DEPENDS
  "${GRENDIVAR_CONTENT_DIR}/*.json" "${GRENDIVAR_CONTENT_DIR}/*.tmj"
  "${PROJECT_SOURCE_DIR}/game/*.cpp" "${PROJECT_SOURCE_DIR}/game/*.hpp")
set(_chars "${PROJECT_BINARY_DIR}/web/characters.txt")
add_custom_command(
  OUTPUT "${_chars}"
  COMMAND "${GRENDIVAR_PYTHON3}" "${_web_dir}/fontchars.py" "${_chars}" "${GRENDIVAR_CONTENT_DIR}"
          "${PROJECT_SOURCE_DIR}/game"
  DEPENDS "${_web_dir}/fontchars.py" ${_web_text_sources}
  COMMENT "Collecting the characters the game can show"
  VERBATIM)

set(_fonts_dir "${GRENDIVAR_GENERATED_DIR}/fonts")
# The names order the fonts: the first that covers a text draws it.
set(_latin "${_fonts_dir}/10-DejaVuSans.ttf")
set(_cjk "${_fonts_dir}/20-WenQuanYiMicroHei.ttf")
foreach(_pair "${GRENDIVAR_WEB_LATIN_FONT}|${_latin}" "${GRENDIVAR_WEB_CJK_FONT}|${_cjk}")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _from)
  list(GET _pair 1 _to)
  add_custom_command(
    OUTPUT "${_to}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_fonts_dir}"
    # Hinting and the metrics tables stay, so texts measure as they do on a
    # desktop with the whole font.
    COMMAND "${GRENDIVAR_PYFTSUBSET}" "${_from}" --font-number=0 "--text-file=${_chars}"
            "--output-file=${_to}.part" --layout-features=* --name-IDs=* --notdef-outline
    COMMAND "${CMAKE_COMMAND}" -E rename "${_to}.part" "${_to}"
    DEPENDS "${_chars}" "${_from}"
    COMMENT "Cutting ${_from} down to the game's characters"
    VERBATIM)
endforeach()
add_custom_target(grendivar_web_fonts ALL DEPENDS "${_latin}" "${_cjk}")

# The content packages. file_packager writes each .data and the script that
# loads it. The page loads the first one's script before the game's and waits
# for its data; the music loops (nearly all the sound's bytes) come in a
# second package that the page fetches once the game runs (app/web/pre.js),
# so the title does not wait for them. The first package lists the pieces
# the second brings (engine/audio/MusicPackage.hpp): until it is there the
# game plays their scenes silent.
file(GLOB_RECURSE _web_content CONFIGURE_DEPENDS "${GRENDIVAR_CONTENT_DIR}/*")
list(FILTER _web_content EXCLUDE REGEX "\\.(svg|replay|sfx|abc)$")
set(_web_exclude "*.svg" "*.replay" "*.part" "*.sfx" "*.abc")
set(_web_sound_deps)
set(_web_music)
set(_web_music_list "")
# A silent build (GRENDIVAR_WEB_SILENT, see engine/audio) ships no sounds.
if(GRENDIVAR_WEB_SILENT)
  list(APPEND _web_exclude "*.ogg")
else()
  list(APPEND _web_exclude "*/audio/music/*")
  foreach(_ogg IN LISTS GRENDIVAR_SOUND_FILES)
    if(_ogg MATCHES "/audio/music/[^/]+\\.ogg$")
      list(APPEND _web_music "${_ogg}")
      file(RELATIVE_PATH _piece "${GRENDIVAR_GENERATED_DIR}" "${_ogg}")
      string(REGEX REPLACE "\\.ogg$" "" _piece "${_piece}")
      string(APPEND _web_music_list "${_piece}\n")
    else()
      list(APPEND _web_sound_deps "${_ogg}")
    endif()
  endforeach()
  list(APPEND _web_sound_deps grendivar_audio_content)
endif()
find_file(GRENDIVAR_FILE_PACKAGER file_packager.py PATHS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GRENDIVAR_FILE_PACKAGER)
  message(FATAL_ERROR "The toolchain's file_packager.py is not found")
endif()

set(_data "${PROJECT_BINARY_DIR}/grendivar.data")
set(_data_js "${PROJECT_BINARY_DIR}/grendivar.data.js")
set(_first_extra)
set(_first_extra_deps)
if(_web_music)
  set(_music_list "${PROJECT_BINARY_DIR}/web/music-package.txt")
  file(CONFIGURE OUTPUT "${_music_list}" CONTENT "${_web_music_list}" @ONLY)
  set(_first_extra "${_music_list}@/generated/audio/music-package.txt")
  set(_first_extra_deps "${_music_list}")
endif()
add_custom_command(
  OUTPUT "${_data}" "${_data_js}"
  # The art and sound sources and the input recordings stay out: the game
  # reads the drawn PNGs (and the rendered OGGs), and replays run under node
  # on the machine's own files.
  COMMAND "${GRENDIVAR_PYTHON3}" "${GRENDIVAR_FILE_PACKAGER}" "${_data}"
          "--preload" "${GRENDIVAR_CONTENT_DIR}@/content" "${GRENDIVAR_GENERATED_DIR}@/generated" ${_first_extra}
          "--exclude" ${_web_exclude}
          "--js-output=${_data_js}" --no-node
  # The drawn and rendered files by name, so a changed one packs again.
  DEPENDS ${_web_content} grendivar_art ${GRENDIVAR_ART_FILES} grendivar_web_fonts ${_web_sound_deps} "${_latin}" "${_cjk}"
          ${_first_extra_deps}
  COMMENT "Packing the content for the page"
  VERBATIM)
add_custom_target(grendivar_web_data ALL DEPENDS "${_data}" "${_data_js}")

if(_web_music)
  set(_music_data "${PROJECT_BINARY_DIR}/grendivar-music.data")
  set(_music_js "${PROJECT_BINARY_DIR}/grendivar-music.data.js")
  add_custom_command(
    OUTPUT "${_music_data}" "${_music_js}"
    COMMAND "${GRENDIVAR_PYTHON3}" "${GRENDIVAR_FILE_PACKAGER}" "${_music_data}"
            "--preload" "${GRENDIVAR_GENERATED_DIR}/audio/music@/generated/audio/music"
            "--exclude" "*.part"
            "--js-output=${_music_js}" --no-node
    DEPENDS ${_web_music} grendivar_audio_content
    COMMENT "Packing the music for the page"
    VERBATIM)
  add_custom_target(grendivar_web_music ALL DEPENDS "${_music_data}" "${_music_js}")
  add_dependencies(grendivar_web_data grendivar_web_music)
endif()

add_executable(grendivar main.cpp)
target_link_libraries(grendivar PRIVATE grendivar_play grendivar_version)
target_compile_definitions(grendivar PRIVATE GRENDIVAR_CONTENT_DIR="/content" GRENDIVAR_GENERATED_DIR="/generated")
add_dependencies(grendivar grendivar_web_data)
set_target_properties(grendivar PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
target_link_options(grendivar PRIVATE
  "SHELL:--shell-file ${_web_dir}/shell.html"
  "SHELL:--pre-js ${_web_dir}/pre.js"
  # The toolchain's HTML minifier fails on this toolchain version above -O1.
  -sMINIFY_HTML=0
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web)
set_property(TARGET grendivar APPEND PROPERTY LINK_DEPENDS "${_web_dir}/shell.html" "${_web_dir}/pre.js")

add_executable(grendivar-node main.cpp)
target_link_libraries(grendivar-node PRIVATE grendivar_play grendivar_version)
target_compile_definitions(grendivar-node PRIVATE
  GRENDIVAR_CONTENT_DIR="${GRENDIVAR_CONTENT_DIR}"
  GRENDIVAR_GENERATED_DIR="${GRENDIVAR_GENERATED_DIR}")
add_dependencies(grendivar-node grendivar_art grendivar_web_fonts)
grendivar_runs_under_node(grendivar-node)
set_target_properties(grendivar-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

# build/web/grendivar-node runs the node game like a native binary, so the
# scripts that drive build/release/grendivar can drive it too.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/grendivar-node.in" CONTENT [=[#!/bin/sh
# The browser build's game as a command (see app/web/Web.cmake).
exec node --no-experimental-fetch "$(dirname "$0")/grendivar-node.js" "$@"
]=] @ONLY)
file(COPY "${PROJECT_BINARY_DIR}/grendivar-node.in" DESTINATION "${PROJECT_BINARY_DIR}/wrapper"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${PROJECT_BINARY_DIR}/wrapper/grendivar-node.in" "${PROJECT_BINARY_DIR}/grendivar-node")
