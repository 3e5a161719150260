# One screenshot of a level, taken headless part-way through its replay:
#   cmake -DGAME=<grendivar> -DLEVEL=<n> -DREPLAY=<file> -DFRAME=<n> -DOUT=<png> -P cmake/Screenshot.cmake
# A replay cut short reports its level unfinished (exit 5); that is expected
# here, the picture is what counts.
cmake_minimum_required(VERSION 3.25)
get_filename_component(_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
file(REMOVE "${OUT}")
execute_process(
  COMMAND "${GAME}" --headless --quiet --level ${LEVEL} --replay "${REPLAY}" --frames ${FRAME} --screenshot "${OUT}"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT EXISTS "${OUT}" OR NOT (rc EQUAL 0 OR rc EQUAL 5))
  message(FATAL_ERROR "no screenshot of level ${LEVEL} at frame ${FRAME} (exit ${rc}):\n${err}")
endif()
