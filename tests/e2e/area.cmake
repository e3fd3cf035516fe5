# End-to-end checks: each *.script here is played by the real `timask
# --headless` on a fresh data folder. A line "# args: ..." at the top adds
# options (paths relative to the source tree); "# exit: N" expects that code.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:timask> ${script} ${CMAKE_SOURCE_DIR})
endforeach()

# The shipped level pack must pass the makers' checker, its extra words the
# bonus dictionary's rules among them.
add_test(NAME pack.check COMMAND $<TARGET_FILE:timask-author> check ${CMAKE_SOURCE_DIR}/assets/levels.json
         --board-list ${CMAKE_SOURCE_DIR}/assets/board-words.txt
         --bonus-list ${CMAKE_SOURCE_DIR}/assets/bonus-words.txt)
# So must the daily puzzle's set, which is also exactly what build-daily
# makes of the shipped lists.
add_test(NAME daily.check COMMAND $<TARGET_FILE:timask-author> check ${CMAKE_SOURCE_DIR}/assets/daily.json
         --board-list ${CMAKE_SOURCE_DIR}/assets/board-words.txt
         --bonus-list ${CMAKE_SOURCE_DIR}/assets/bonus-words.txt)
add_test(NAME daily.rebuild
  COMMAND bash -c "d=$(mktemp -d) && \"$0\" build-daily --out \"$d/daily.json\" && cmp \"$d/daily.json\" \"$1\"; rc=$?; rm -rf \"$d\"; [ $rc = 0 ] || echo \"assets/daily.json is not what timask-author build-daily makes of the shipped lists: build it again\"; exit $rc"
          $<TARGET_FILE:timask-author> ${CMAKE_SOURCE_DIR}/assets/daily.json)

# The real window opens under Xvfb, draws frames and closes cleanly.
add_test(NAME e2e.window_under_xvfb
  COMMAND bash -c "d=$(mktemp -d) && xvfb-run -a -s '-screen 0 720x1280x24' \"$0\" --quit-after-frames 90 --data-dir \"$d\"; rc=$?; rm -rf \"$d\"; exit $rc"
          $<TARGET_FILE:timask>)
# The display and audio system libraries leak on their own; our drawing code
# is leak-checked by the offscreen render tests.
set_tests_properties(e2e.window_under_xvfb PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")

# A new player in the real window under Xvfb, pressing and dragging with real
# X input (xdotool); the screenshots of each step are kept in the build
# folder when ImageMagick is there to take them.
add_test(NAME e2e.window_play
  COMMAND xvfb-run -a -s "-screen 0 720x1280x24"
          bash ${CMAKE_CURRENT_LIST_DIR}/window_play.sh $<TARGET_FILE:timask> ${CMAKE_SOURCE_DIR}/assets/levels.json
          ${CMAKE_BINARY_DIR}/window-play-shots)
set_tests_properties(e2e.window_play PROPERTIES TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")

# The real window made wide by the player: the level laid out sideways is
# played with real X input, and a word begun wide is finished upright.
add_test(NAME e2e.window_landscape
  COMMAND xvfb-run -a -s "-screen 0 1600x1200x24"
          bash ${CMAKE_CURRENT_LIST_DIR}/window_landscape.sh $<TARGET_FILE:timask> ${CMAKE_SOURCE_DIR}/assets/levels.json
          ${CMAKE_BINARY_DIR}/window-landscape-shots)
set_tests_properties(e2e.window_landscape PROPERTIES TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")

# Two games on one data folder: the second refuses and touches nothing.
add_test(NAME e2e.two_instances
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/two_instances.sh $<TARGET_FILE:timask> ${CMAKE_CURRENT_LIST_DIR}/play_level.json)
# Progress taken as a code and a file in one data folder and brought into
# fresh ones: refused when damaged, cut or foreign, else the same level and coins.
add_test(NAME e2e.progress_transfer
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/progress_transfer.sh $<TARGET_FILE:timask>)
# A level file that never ends, a pipe, a huge bad value: one short line;
# a link in the log's place is replaced.
add_test(NAME e2e.unusable_files COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/unusable_files.sh $<TARGET_FILE:timask>)
# The same with a bad value of 200 MB: still one short line (long to read).
add_test(NAME e2e.unusable_files_200mb
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/unusable_files.sh $<TARGET_FILE:timask> 209715200)
set_tests_properties(e2e.unusable_files_200mb PROPERTIES LABELS slow TIMEOUT 1200)
# Wrong arguments are named with exit code 2 and make no data folder.
add_test(NAME e2e.bad_arguments COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/bad_arguments.sh $<TARGET_FILE:timask>)

# Ten levels in a row in the real window, each reached with the next-level
# button and won by dragging across the letters; played in parts side by
# side, a later part starting from a data folder seeded at its first level.
foreach(part 1_1 2_3 4_5 6_7 8_9 10_10)
  string(REPLACE "_" ";" range ${part})
  list(GET range 0 first)
  list(GET range 1 last)
  add_test(NAME e2e.window_ten_levels.${part}
    COMMAND xvfb-run -a -s "-screen 0 720x1280x24"
            bash ${CMAKE_CURRENT_LIST_DIR}/window_ten_levels.sh $<TARGET_FILE:timask> ${CMAKE_SOURCE_DIR}/assets/levels.json
            ${CMAKE_BINARY_DIR}/window-ten-levels-shots/${part} ${first} ${last})
  set_tests_properties(e2e.window_ten_levels.${part} PROPERTIES TIMEOUT 300
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
endforeach()
