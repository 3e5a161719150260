# The layers the build enforces. Every engine module, game layer, app and tool
# target owns the files it compiles and the headers beside them; a file may
# include only headers owned by its own target or by a target it links,
# directly or through others. So the include
# graph can never point against the link graph, and the link graph has no
# cycles (CMake refuses one between static libraries only at link time; the
# layer link checks below make each game layer link on its own).
#
# The check runs on every build (target grendivar_check_layers, a dependency
# of the game, the tools and the tests): cmake/CheckLayers.cmake reads the
# map this file writes and fails on the first include that breaks a rule. It
# also keeps SDL headers inside engine/sdl and Box2D headers inside
# engine/physics (their tests and benchmarks excepted).
#
#   cmake --build --preset release --target grendivar_layers_graph
# draws the layers and their links (build/release/layers.dot, and .svg when
# Graphviz is installed).

# Every target defined under these folders owns the files it compiles, and
# the headers of the folders those files are in (a folder shared by a library
# and programs belongs to the library).
set(_layer_roots engine game app tools)

function(_grendivar_targets_in dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _grendivar_targets_in("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets `target` reaches by linking (itself included).
function(_grendivar_reach target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    foreach(l ${links})
      # $<LINK_LIBRARY:WHOLE_ARCHIVE,x> and the like name a target too.
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" l "${l}")
      if(TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(_owners)
foreach(root ${_layer_roots})
  _grendivar_targets_in("${PROJECT_SOURCE_DIR}/${root}" found)
  list(APPEND _owners ${found})
endforeach()

set(_map "")
set(_dot "digraph layers {\n  rankdir=BT;\n  node [shape=box, fontname=sans];\n")
set(_dir_owner_dirs)
foreach(t ${_owners})
  get_target_property(type ${t} TYPE)
  if(NOT type MATCHES "LIBRARY|EXECUTABLE" OR type STREQUAL "INTERFACE_LIBRARY")
    continue()
  endif()
  get_target_property(srcdir ${t} SOURCE_DIR)
  get_target_property(srcs ${t} SOURCES)
  foreach(src ${srcs})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${srcdir}/${src}")
    endif()
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
    if(rel MATCHES "^\\.\\." OR NOT rel MATCHES "\\.cpp$")
      continue()  # generated or outside the tree
    endif()
    string(APPEND _map "file ${rel} ${t}\n")
    get_filename_component(d "${rel}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${d}" key)
    if(NOT DEFINED _dir_${key} OR (type STREQUAL "STATIC_LIBRARY" AND NOT _dir_${key}_lib))
      set(_dir_${key} ${t})
      set(_dir_${key}_lib OFF)
      if(type STREQUAL "STATIC_LIBRARY")
        set(_dir_${key}_lib ON)
      endif()
      list(APPEND _dir_owner_dirs "${d}")
    endif()
  endforeach()
  _grendivar_reach(${t} reach)
  string(REPLACE ";" " " reach_s "${reach}")
  string(APPEND _map "reach ${t} ${reach_s}\n")
  if(type STREQUAL "STATIC_LIBRARY")
    get_target_property(direct ${t} LINK_LIBRARIES)
    foreach(r ${direct})
      if(TARGET ${r} AND r IN_LIST _owners)
        string(APPEND _dot "  \"${t}\" -> \"${r}\";\n")
      endif()
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES _dir_owner_dirs)
foreach(d ${_dir_owner_dirs})
  string(MAKE_C_IDENTIFIER "${d}" key)
  string(APPEND _map "dir ${d}/ ${_dir_${key}}\n")
endforeach()
string(APPEND _dot "}\n")
file(WRITE "${PROJECT_BINARY_DIR}/layers.map" "${_map}")
file(WRITE "${PROJECT_BINARY_DIR}/layers.dot" "${_dot}")

file(GLOB_RECURSE _layer_sources CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/engine/*.[ch]pp" "${PROJECT_SOURCE_DIR}/game/*.[ch]pp" "${PROJECT_SOURCE_DIR}/app/*.[ch]pp"
  "${PROJECT_SOURCE_DIR}/tools/*.[ch]pp" "${PROJECT_SOURCE_DIR}/tests/*.[ch]pp" "${PROJECT_SOURCE_DIR}/bench/*.[ch]pp"
  "${PROJECT_SOURCE_DIR}/fuzz/*.[ch]pp")
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/layers.checked"
  COMMAND "${CMAKE_COMMAND}" -DROOT=${PROJECT_SOURCE_DIR} -DMAP=${PROJECT_BINARY_DIR}/layers.map
          -DSTAMP=${PROJECT_BINARY_DIR}/layers.checked -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
  DEPENDS ${_layer_sources} "${PROJECT_BINARY_DIR}/layers.map" "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
  COMMENT "Checking the layers' includes"
  VERBATIM)
add_custom_target(grendivar_check_layers ALL DEPENDS "${PROJECT_BINARY_DIR}/layers.checked")
foreach(t grendivar_spine grendivar_kit grendivar_robotgame)
  add_dependencies(${t} grendivar_check_layers)
endforeach()

# Each game layer linked alone with everything it holds: a call into a higher
# layer is an undefined symbol here, even when the full game would hide it.
# (Not for the Web build: its linker has no whole-archive mode in this CMake.)
if(NOT EMSCRIPTEN)
  foreach(layer spine kit robotgame)
    add_executable(grendivar_${layer}_linkcheck "${PROJECT_SOURCE_DIR}/cmake/linkcheck.cpp")
    target_link_libraries(grendivar_${layer}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,grendivar_${layer}>")
    set_target_properties(grendivar_${layer}_linkcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/layers")
  endforeach()
endif()

find_program(GRENDIVAR_DOT dot)
if(GRENDIVAR_DOT)
  add_custom_target(grendivar_layers_graph
    COMMAND "${GRENDIVAR_DOT}" -Tsvg "${PROJECT_BINARY_DIR}/layers.dot" -o "${PROJECT_BINARY_DIR}/layers.svg"
    COMMAND "${CMAKE_COMMAND}" -E echo "layers: ${PROJECT_BINARY_DIR}/layers.dot, ${PROJECT_BINARY_DIR}/layers.svg"
    VERBATIM)
else()
  add_custom_target(grendivar_layers_graph
    COMMAND "${CMAKE_COMMAND}" -E echo "layers: ${PROJECT_BINARY_DIR}/layers.dot (install graphviz for an SVG)"
    VERBATIM)
endif()
