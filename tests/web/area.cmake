# The browser build played in Debian's headless Chromium. It runs when
# scripts/web.sh has built the page (and scripts/web-test.sh has installed
# Chromium and the test's node modules); otherwise CTest shows it skipped,
# with the reason in its output. The normal test run needs no Emscripten.
# One test a check, so that they run side by side.
foreach(check play phone install landscape motion)
  add_test(NAME web.${check}_in_chromium
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web-${check}-shots ${check})
  set_tests_properties(web.${check}_in_chromium PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
