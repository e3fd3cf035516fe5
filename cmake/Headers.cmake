# Each library shows its users only its own headers. A library's include path
# is a folder of its own in the build tree holding links to the source
# folders (or single headers) it owns, so `#include "game/scene/X.h"` from a
# library that does not link the scene is refused by the compiler itself,
# not only by the layer check's reading of the text.
#
#   timask_headers(<target> [PRIVATE] <folder or header, relative to the source tree>...)
#
# PRIVATE gives the paths to the target alone (programs and tests).
function(timask_headers target)
  set(scope PUBLIC)
  set(paths ${ARGN})
  if(paths)
    list(GET paths 0 first)
    if(first STREQUAL "PRIVATE")
      set(scope PRIVATE)
      list(REMOVE_AT paths 0)
    endif()
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  set(view ${CMAKE_BINARY_DIR}/include/${target})
  foreach(path ${paths})
    set(source ${CMAKE_SOURCE_DIR}/${path})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "timask_headers(${target}): ${path} is not in the source tree")
    endif()
    get_filename_component(parent ${view}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${view}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${view})
endfunction()
