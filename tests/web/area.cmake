# The browser build played in Debian's headless Chromium. It runs when
# scripts/web.sh has built the page (and scripts/web-test.sh has installed
# Chromium and the test's node modules); otherwise CTest shows it skipped,
# with the reason in its output. The normal test run needs no Emscripten.
add_test(NAME web.play_in_chromium
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web-play-shots)
set_tests_properties(web.play_in_chromium PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
