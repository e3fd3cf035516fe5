# End-to-end checks: each *.script here is played by the real `timask
# --headless` on a fresh data folder. A line "# args: ..." at the top adds
# options (paths relative to the source tree); "# exit: N" expects that code.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:timask> ${script} ${CMAKE_SOURCE_DIR})
endforeach()

# The shipped level pack must pass the makers' checker.
add_test(NAME pack.check COMMAND $<TARGET_FILE:timask-author> check ${CMAKE_SOURCE_DIR}/assets/levels.json)
