# Content the build makes from sources (drawn PNGs, rendered sounds) must not
# outlive its source: a manifest in the build folder lists what the last
# configure made, and whatever it listed that is not made any more is removed.
include_guard(GLOBAL)

# grendivar_forget_stale_outputs(MANIFEST <file> OUTPUTS <made>...)
function(grendivar_forget_stale_outputs)
  cmake_parse_arguments(ARG "" "MANIFEST" "OUTPUTS" ${ARGN})
  if(EXISTS "${ARG_MANIFEST}")
    file(STRINGS "${ARG_MANIFEST}" _previous)
    foreach(_old IN LISTS _previous)
      if(NOT _old IN_LIST ARG_OUTPUTS AND EXISTS "${_old}")
        file(REMOVE "${_old}")
      endif()
    endforeach()
  endif()
  list(JOIN ARG_OUTPUTS "\n" _text)
  file(WRITE "${ARG_MANIFEST}" "${_text}\n")
endfunction()
