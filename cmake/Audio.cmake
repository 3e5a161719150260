# The sound build: every text source under content/audio/ becomes an OGG of
# the same resource path in ${GRENDIVAR_GENERATED_DIR}, the content root the
# game reads after the source folder:
#
#   content/audio/fx/jump.sfx       -> <build>/content/audio/fx/jump.ogg      (sox synthesis recipe)
#   content/audio/music/meadow.abc  -> <build>/content/audio/music/meadow.ogg (ABC, a seamless loop)
#   content/audio/jingle/win.abc    -> <build>/content/audio/jingle/win.ogg   (ABC, played once)
#
# ABC under music/ loops; ABC anywhere else plays once. The glob re-runs at
# every build, so a new source joins without a CMake edit; each file has its
# own command, so only changed sources are rendered again. cmake/RenderSound.cmake
# does the rendering; docs/AUDIO.md has the formats and the conventions.
set(_audio_tools_missing "")
foreach(_tool sox abc2midi fluidsynth oggenc)
  string(TOUPPER "${_tool}" _var)
  find_program(GRENDIVAR_${_var} ${_tool})
  if(NOT GRENDIVAR_${_var})
    list(APPEND _audio_tools_missing ${_tool})
  endif()
endforeach()
set(GRENDIVAR_SOUNDFONT "/usr/share/sounds/sf2/TimGM6mb.sf2" CACHE FILEPATH "General MIDI sound font the music is rendered with")
if(NOT EXISTS "${GRENDIVAR_SOUNDFONT}")
  list(APPEND _audio_tools_missing "a sound font at ${GRENDIVAR_SOUNDFONT}")
endif()
if(_audio_tools_missing)
  message(FATAL_ERROR "The game's sounds need ${_audio_tools_missing} (Debian: sox abcmidi fluidsynth "
                      "timgm6mb-soundfont vorbis-tools; scripts/setup-deps installs them)")
endif()

# The music loops are nearly all of the sound's bytes (about 8 MB at oggenc's
# -q 5). A page loads its content before the title shows, so the browser
# build encodes them more coarsely (docs/PERFORMANCE.md has the sizes); the
# effects and jingles are small and keep -q 5 everywhere.
if(EMSCRIPTEN)
  set(_music_quality 2)
else()
  set(_music_quality 5)
endif()
set(GRENDIVAR_MUSIC_QUALITY ${_music_quality} CACHE STRING "oggenc quality (-1 to 10) of the music loops")

set(_audio_root "${GRENDIVAR_CONTENT_DIR}/audio")
file(GLOB_RECURSE _audio_sources RELATIVE "${_audio_root}" CONFIGURE_DEPENDS "${_audio_root}/*.sfx" "${_audio_root}/*.abc")
list(SORT _audio_sources)

set(_audio_oggs "")
foreach(_src IN LISTS _audio_sources)
  string(REGEX REPLACE "\\.(sfx|abc)$" ".ogg" _rel_ogg "${_src}")
  set(_ogg "${GRENDIVAR_GENERATED_DIR}/audio/${_rel_ogg}")
  set(_quality 5)
  if(_src MATCHES "\\.sfx$")
    set(_kind effect)
  elseif(_src MATCHES "^music/")
    set(_kind loop)
    set(_quality ${GRENDIVAR_MUSIC_QUALITY})
  else()
    set(_kind once)
  endif()
  add_custom_command(
    OUTPUT "${_ogg}"
    COMMAND "${CMAKE_COMMAND}"
            -DSOURCE=${_audio_root}/${_src} -DOUTPUT=${_ogg} -DKIND=${_kind} -DQUALITY=${_quality}
            -DSOX=${GRENDIVAR_SOX} -DABC2MIDI=${GRENDIVAR_ABC2MIDI} -DFLUIDSYNTH=${GRENDIVAR_FLUIDSYNTH}
            -DOGGENC=${GRENDIVAR_OGGENC} -DSOUNDFONT=${GRENDIVAR_SOUNDFONT}
            -P "${PROJECT_SOURCE_DIR}/cmake/RenderSound.cmake"
    DEPENDS "${_audio_root}/${_src}" "${PROJECT_SOURCE_DIR}/cmake/RenderSound.cmake"
    COMMENT "Rendering sound ${_src}"
    VERBATIM)
  list(APPEND _audio_oggs "${_ogg}")
endforeach()

# A source that was removed must not live on as a stale OGG.
include("${CMAKE_CURRENT_LIST_DIR}/StaleOutputs.cmake")
grendivar_forget_stale_outputs(MANIFEST "${CMAKE_BINARY_DIR}/audio-manifest.txt" OUTPUTS ${_audio_oggs})

add_custom_target(grendivar_audio_content ALL DEPENDS ${_audio_oggs})
# For what packs the sounds, as GRENDIVAR_ART_FILES (cmake/Art.cmake).
set(GRENDIVAR_SOUND_FILES ${_audio_oggs})
