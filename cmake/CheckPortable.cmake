# Fails when the code uses C++20 library parts that the browser build's
# library (libc++ 13, Emscripten 3.1.6) lacks, so a desktop build catches
# them at once rather than the browser build, which CI runs only when it has
# the time. Run as a test:
#
#   cmake -DROOT=<source folder> -P cmake/CheckPortable.cmake
#
# Coroutines come from engine/schedule/Routine.hpp, which takes whichever
# header the library has; no other file includes one.
if(NOT ROOT)
  message(FATAL_ERROR "CheckPortable: pass -DROOT=<source folder>")
endif()
set(_rules
  "#include <coroutine>|coroutines: use engine/schedule/Routine.hpp"
  "#include <ranges>|<ranges> (libc++ 13 has no views)"
  "std::ranges::|std::ranges (libc++ 13 lacks most of it)"
  "std::views::|range views (not in libc++ 13)"
  "#include <format>|<format> (not in libc++ 13)"
  "std::format\\(|std::format (not in libc++ 13)"
  "#include <source_location>|<source_location> (not in libc++ 13)")
set(_bad 0)
foreach(dir engine game app tools tests bench)
  file(GLOB_RECURSE _files "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.hpp")
  foreach(f ${_files})
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    file(READ "${f}" _text)
    foreach(rule ${_rules})
      string(REPLACE "|" ";" rule "${rule}")
      list(GET rule 0 pattern)
      list(GET rule 1 why)
      if(rel STREQUAL "engine/schedule/Routine.hpp" AND pattern MATCHES "coroutine")
        continue()
      endif()
      if(_text MATCHES "${pattern}")
        file(STRINGS "${f}" _hits REGEX "${pattern}")
        foreach(hit IN LISTS _hits)
          string(STRIP "${hit}" hit)
          message("${rel}: ${why}: ${hit}")
          math(EXPR _bad "${_bad} + 1")
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()
if(_bad GREATER 0)
  message(FATAL_ERROR "CheckPortable: ${_bad} use(s) of what the browser build's C++ library lacks")
endif()
message(STATUS "CheckPortable: the code keeps to what libc++ 13 has")
