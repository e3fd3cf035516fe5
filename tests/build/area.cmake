# Checks on the build itself.

# The login server's address is refused unless it is https,
set(good_login_urls "https://login.timask.ir" "https://127.0.0.1:8443" "https://[::1]:8443/base/" "https://login.timask.ir:1"
    "https://login.timask.ir:65535/base")
set(bad_login_urls "http://login.timask.ir" "http://127.0.0.1:8080" "https://" "ftp://login.timask.ir"
    "https://user:secret@login.timask.ir" "https://login.timask.ir?next=x" "https://login.timask.ir\"x"
    "HTTPS://login.timask.ir" "")
# ... and a port outside 1-65535.
set(port_login_urls "https://login.timask.ir:0" "https://login.timask.ir:65536" "https://login.timask.ir:99999/base"
    "https://[::1]:70000")
set(n 0)
foreach(kind good bad port)
  foreach(url IN LISTS ${kind}_login_urls)
    math(EXPR n "${n} + 1")
    add_test(NAME build.login_url_${kind}_${n}
      COMMAND ${CMAKE_COMMAND} "-DTIMASK_LOGIN_URL=${url}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckLoginUrl.cmake)
    if(kind STREQUAL bad)
      set_tests_properties(build.login_url_${kind}_${n} PROPERTIES
        PASS_REGULAR_EXPRESSION "TIMASK_LOGIN_URL must be an https address")
    elseif(kind STREQUAL port)
      set_tests_properties(build.login_url_${kind}_${n} PROPERTIES
        PASS_REGULAR_EXPRESSION "TIMASK_LOGIN_URL has port [0-9]+, not one from 1 to 65535")
    endif()
  endforeach()
endforeach()

# clang builds the game's coroutines with sanitizer coverage and
# -fsanitize=function, as the fuzzing build does (this file was the one that
# failed: "Cannot represent a difference across sections").
find_program(TIMASK_CLANGXX NAMES clang++-14 clang++)
if(TIMASK_CLANGXX)
  add_test(NAME build.clang_coverage_wheel_panel
    COMMAND ${TIMASK_CLANGXX} -std=c++20 -O1 -fsanitize=fuzzer-no-link,address,undefined
            -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated
            -c ${CMAKE_SOURCE_DIR}/game/wheel/WheelPanel.cpp -o ${CMAKE_CURRENT_BINARY_DIR}/WheelPanel.clang.o)
endif()
