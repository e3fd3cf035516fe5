# Each library's include path holds only its own headers and those of what
# it links: a game folder that includes a higher folder's header is refused
# by the compiler, whatever the layer check reads in the text.
add_test(NAME build.include_paths_follow_the_layers
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/include_paths.sh ${CMAKE_CXX_COMPILER} ${CMAKE_SOURCE_DIR}
          "$<JOIN:$<TARGET_PROPERTY:timask_game_save,INCLUDE_DIRECTORIES>,:>"
          "$<JOIN:$<TARGET_PROPERTY:timask_game_data,INCLUDE_DIRECTORIES>,:>")
