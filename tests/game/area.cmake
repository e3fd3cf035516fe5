timask_test(game timask_game timask_engine timask_store timask_text
  SLOW "LevelIndexScan.ABigPackSplitBetweenThreadsReadsAsWritten:LevelReaders.*")

# The check that the build runs on every game folder refuses a file that
# reaches up a layer, and names it.
add_test(NAME layers.an_upward_include_stops_the_build
  COMMAND ${CMAKE_COMMAND} -DLAYER=board -DALLOWED=save,data -DDIR=${CMAKE_CURRENT_LIST_DIR}/layers/board
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake)
set_tests_properties(layers.an_upward_include_stops_the_build PROPERTIES
  PASS_REGULAR_EXPRESSION "game/board may include only save, data.*board/ReachesUp.h includes \"game/play/ContorllerLevel.h\"")
