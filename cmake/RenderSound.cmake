# Renders one sound source into an OGG (run by cmake/Audio.cmake, one call
# per source):
#   cmake -DSOURCE=... -DOUTPUT=....ogg -DKIND=effect|loop|once -DSOX=... -DABC2MIDI=...
#         -DFLUIDSYNTH=... -DOGGENC=... -DSOUNDFONT=... -P RenderSound.cmake
#
# effect (.sfx): each "layer:" line is the effects chain of one `sox -n`
#   synthesis (44.1 kHz stereo); the layers are mixed at full level, then the
#   "master:" line (if any) runs on the mix, then the peak is set to "peak:"
#   dBFS (default -3).
# loop and once (.abc): abc2midi, then fluidsynth with the General MIDI sound
#   font, then the peak is set ("% peak: -9" in the source; default -6 for
#   once, -9 for loop). A loop's source says how long one pass is ("% bars: N"
#   with M:n/4 and Q:1/4=bpm) and ends with rest bars that let the last notes
#   ring; the ringing past the pass is laid over the pass's start, so the
#   piece loops without a seam.
# Everything is written to temporary files beside OUTPUT and renamed at the
# end, so a failed render never leaves a half-written OGG.
cmake_minimum_required(VERSION 3.25)

get_filename_component(_dir "${OUTPUT}" DIRECTORY)
get_filename_component(_name "${OUTPUT}" NAME_WE)
file(MAKE_DIRECTORY "${_dir}")
set(_tmp "${_dir}/.${_name}.parts")
file(REMOVE_RECURSE "${_tmp}")
file(MAKE_DIRECTORY "${_tmp}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " cmd)
    message(FATAL_ERROR "${SOURCE}: '${cmd}' failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

file(STRINGS "${SOURCE}" _lines)
set(_mix "${_tmp}/mix.wav")

if(KIND STREQUAL "effect")
  set(_layers "")
  set(_master "")
  set(_peak -3)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^layer:(.*)$")
      separate_arguments(_args UNIX_COMMAND "${CMAKE_MATCH_1}")
      set(_layer "${_tmp}/layer${_n}.wav")
      run("${SOX}" -n -r 44100 -c 2 -b 16 "${_layer}" ${_args})
      list(APPEND _layers -v 1 "${_layer}")
      math(EXPR _n "${_n} + 1")
    elseif(_line MATCHES "^master:(.*)$")
      separate_arguments(_master UNIX_COMMAND "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^peak:[ ]*(-?[0-9.]+)")
      set(_peak "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(_n EQUAL 0)
    message(FATAL_ERROR "${SOURCE}: a sound recipe needs at least one 'layer:' line")
  elseif(_n EQUAL 1)
    list(GET _layers 2 _only)
    run("${SOX}" "${_only}" "${_tmp}/sum.wav")
  else()
    run("${SOX}" -m ${_layers} "${_tmp}/sum.wav")
  endif()
  run("${SOX}" "${_tmp}/sum.wav" "${_mix}" ${_master} norm ${_peak})
else()
  set(_peak -6)
  if(KIND STREQUAL "loop")
    set(_peak -9)
  endif()
  set(_bars "")
  set(_meter "")
  set(_bpm "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^%[ ]*peak:[ ]*(-?[0-9.]+)")
      set(_peak "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^%[ ]*bars:[ ]*([0-9]+)")
      set(_bars "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^M:[ ]*([0-9]+)/4")
      set(_meter "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^Q:[ ]*1/4=([0-9]+)")
      set(_bpm "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  run("${ABC2MIDI}" "${SOURCE}" -o "${_tmp}/tune.mid")
  if(NOT EXISTS "${_tmp}/tune.mid")
    message(FATAL_ERROR "${SOURCE}: abc2midi wrote no MIDI file")
  endif()
  run("${FLUIDSYNTH}" -n -i -q -g 0.5 -r 44100 -F "${_tmp}/full.wav" "${SOUNDFONT}" "${_tmp}/tune.mid")
  if(KIND STREQUAL "loop")
    if(_bars STREQUAL "" OR _meter STREQUAL "" OR _bpm STREQUAL "")
      message(FATAL_ERROR "${SOURCE}: a music loop needs '% bars: N', 'M:n/4' and 'Q:1/4=bpm'")
    endif()
    math(EXPR _ms "${_bars} * ${_meter} * 60000 / ${_bpm}")
    if(_ms LESS 30000 OR _ms GREATER 90000)
      message(FATAL_ERROR "${SOURCE}: one pass is ${_ms} ms; music loops are 30 to 90 s")
    endif()
    math(EXPR _s "${_ms} / 1000")
    math(EXPR _f "${_ms} % 1000")
    string(LENGTH "${_f}" _fl)
    if(_fl EQUAL 1)
      set(_f "00${_f}")
    elseif(_fl EQUAL 2)
      set(_f "0${_f}")
    endif()
    set(_t "${_s}.${_f}")
    run("${SOX}" "${_tmp}/full.wav" "${_tmp}/pass.wav" trim 0 "${_t}")
    run("${SOX}" "${_tmp}/full.wav" "${_tmp}/ring.wav" trim "${_t}")
    run("${SOX}" -m -v 1 "${_tmp}/pass.wav" -v 1 "${_tmp}/ring.wav" "${_tmp}/looped.wav" trim 0 "${_t}")
    run("${SOX}" "${_tmp}/looped.wav" "${_mix}" norm ${_peak})
  else()
    # The rendering's silent end goes; a short fade keeps the cut clean.
    run("${SOX}" "${_tmp}/full.wav" "${_tmp}/trimmed.wav" reverse silence 1 0.01 0.1% reverse)
    run("${SOX}" "${_tmp}/trimmed.wav" "${_mix}" fade 0 -0 0.05 norm ${_peak})
  endif()
endif()

run("${OGGENC}" -Q -q 5 -o "${_tmp}/out.ogg" "${_mix}")
file(RENAME "${_tmp}/out.ogg" "${OUTPUT}")
file(REMOVE_RECURSE "${_tmp}")
