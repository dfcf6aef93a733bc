# The game's folders as a graph of modules (docs/layout.md). Each folder game/NAME is a static
# library game_NAME that declares the folders it uses:
#
#   hl_module(board USES assets tables state presentation)
#
# core (and through it the engine) is used by every module and need not be named. A module may
# use only modules declared before it, so the graph has no cycle: a use of one declared later (or
# never) stops the configuration. Every build first checks each folder's includes against what it
# declares (cmake/CheckModuleIncludes.cmake), so an include of an undeclared folder fails the build.
# Each module has an include root of its own in the build tree holding a single link to its
# folder, so only modules it links are on its include path at all.

function(hl_module name)
  cmake_parse_arguments(M "" "" "USES;LIBS" ${ARGN})
  set(target game_${name})
  set(uses ${M_USES})
  if(NOT name STREQUAL "core")
    list(PREPEND uses core)
  endif()
  list(REMOVE_DUPLICATES uses)
  foreach(use IN LISTS uses)
    if(use STREQUAL name)
      message(FATAL_ERROR "game/${name} declares that it uses itself")
    endif()
    if(NOT TARGET game_${use})
      message(FATAL_ERROR
        "game/${name} uses game/${use}, which is not declared before it: the folders must form "
        "a graph without cycles, each declared after the folders it uses (game/CMakeLists.txt, "
        "docs/layout.md)")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/${name}/*.cpp)
  set(root ${CMAKE_BINARY_DIR}/modules/${name})
  file(MAKE_DIRECTORY ${root}/game)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/game/${name} ${root}/game/${name} SYMBOLIC)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  list(TRANSFORM uses PREPEND game_ OUTPUT_VARIABLE used_targets)
  target_link_libraries(${target} PUBLIC ${used_targets} ${M_LIBS})
  string(REPLACE ";" "," uses_csv "${uses}")
  set_property(GLOBAL APPEND PROPERTY HL_MODULES "${name}=${uses_csv}")
endfunction()

# After the last hl_module: the include check every module's build waits for.
function(hl_check_modules)
  set(list_file ${CMAKE_BINARY_DIR}/modules/graph.txt)
  get_property(modules GLOBAL PROPERTY HL_MODULES)
  string(REPLACE ";" "\n" lines "${modules}")
  file(WRITE ${list_file} "${lines}\n")
  add_custom_target(game_module_includes
    COMMAND ${CMAKE_COMMAND} -DGRAPH=${list_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMENT "Checking the game folders' includes against the declared graph"
    VERBATIM)
  foreach(entry IN LISTS modules)
    if(entry MATCHES "^([a-z_]+)=")
      add_dependencies(game_${CMAKE_MATCH_1} game_module_includes)
    endif()
  endforeach()
endfunction()
