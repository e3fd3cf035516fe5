# The compiler's warnings for the project's own code, in one place: every
# library and program made under the source tree links timask_warnings
# privately, so the flags never leak to other projects' targets, and CI turns
# them into errors with -DTIMASK_WERROR=ON.
add_library(timask_warnings INTERFACE)
target_compile_options(timask_warnings INTERFACE -Wall -Wextra $<$<BOOL:${TIMASK_WERROR}>:-Werror>)

# timask_warn_all(<directory>): links timask_warnings into every compiled
# target defined in the directory and below it.
function(timask_warn_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE timask_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    timask_warn_all(${sub})
  endforeach()
endfunction()
