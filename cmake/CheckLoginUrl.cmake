# The login server's base address must be https: the game sends a password
# to it. Used by the build settings, and on its own in script mode:
#   cmake -DTIMASK_LOGIN_URL=https://login.example.org -P cmake/CheckLoginUrl.cmake
function(timask_check_login_url url)
  set(host "([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*|\\[[0-9A-Fa-f:.]+\\]")
  if(NOT url MATCHES "^https://(${host})(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR
      "TIMASK_LOGIN_URL must be an https address (https://host[:port][/path]), not \"${url}\": "
      "the game sends the player's password to it")
  endif()
  # A port is a number from 1 to 65535 (the transfer would quietly take
  # another for one beyond).
  string(REGEX REPLACE "^https://([^/]*).*$" "\\1" authority "${url}")
  string(REGEX REPLACE "^\\[[^]]*\\]" "" afterHost "${authority}")  # an IPv6 address has colons of its own
  if(afterHost MATCHES ":([0-9]+)$")
    set(port "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^0+" "" digits "${port}")
    string(LENGTH "${digits}" length)
    if(length EQUAL 0 OR length GREATER 5 OR digits GREATER 65535)
      message(FATAL_ERROR "TIMASK_LOGIN_URL has port ${port}, not one from 1 to 65535: \"${url}\"")
    endif()
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  timask_check_login_url("${TIMASK_LOGIN_URL}")
endif()
