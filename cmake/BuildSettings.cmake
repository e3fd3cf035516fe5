# Values compiled into the game. They are build settings rather than files so
# that a release can carry its own without touching the code.
set(TIMASK_PROFILE_KEY "5f2e8c07d9a1634be0f7c2d85a9b1e46" CACHE STRING "32-byte cipher key of the profile file")
set(TIMASK_LOGIN_URL "https://login.timask.ir" CACHE STRING "Base address of the web login server (https)")
include(${CMAKE_CURRENT_LIST_DIR}/CheckLoginUrl.cmake)
timask_check_login_url("${TIMASK_LOGIN_URL}")
set(TIMASK_CONTACT_EITAA "https://eitaa.com/timask" CACHE STRING "Contact page on Eitaa")
set(TIMASK_CONTACT_RUBIKA "https://rubika.ir/timask" CACHE STRING "Contact page on Rubika")
set(TIMASK_STORE_PAGE "" CACHE STRING "The store's page of the game, opened by the browser build's store sign-in (empty: none)")
set(TIMASK_CONTACT_TELEGRAM "https://t.me/timask" CACHE STRING "Contact account on Telegram")
# Where the program finds the shipped and the generated assets: the trees
# themselves natively, the packaged file system in the browser.
if(EMSCRIPTEN)
  set(TIMASK_ASSET_DIR "/timask/assets")
  set(TIMASK_GENERATED_ASSET_DIR "/timask/generated")
else()
  set(TIMASK_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")
  set(TIMASK_GENERATED_ASSET_DIR "${CMAKE_BINARY_DIR}/assets")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(timask_settings INTERFACE)
target_include_directories(timask_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
