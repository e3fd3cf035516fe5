timask_test(render timask_backend_sdl timask_backend_null timask_game timask_engine timask_store timask_text timask_game_crossword PkgConfig::SDL2 PkgConfig::X11)
# The real window, on a virtual X server.
find_program(TIMASK_XVFB_RUN xvfb-run)
if(TIMASK_XVFB_RUN AND TARGET test_render)
  add_test(NAME render.window_under_xvfb
    COMMAND ${TIMASK_XVFB_RUN} -a -s "-screen 0 720x1280x24"
            $<TARGET_FILE:test_render> --gtest_filter=WindowTest.*)
  set_tests_properties(render.window_under_xvfb PROPERTIES TIMEOUT 120
    ENVIRONMENT "TIMASK_REQUIRE_WINDOW=1;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endif()
