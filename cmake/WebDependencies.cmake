# The browser build (emcmake): every library was built from its Debian source
# package into TIMASK_WEB_PREFIX by scripts/web.sh. The targets carry the
# names the native build gets from find_package and pkg-config, so the
# engine's CMake files stay the same.
set(TIMASK_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web.sh)")
if(NOT TIMASK_WEB_PREFIX OR NOT EXISTS "${TIMASK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TIMASK_WEB_PREFIX must name the prefix that scripts/web.sh fills "
                      "(no libSDL2.a under '${TIMASK_WEB_PREFIX}/lib'); build with bash scripts/web.sh")
endif()
set(TIMASK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TIMASK_BUILD_BENCH OFF CACHE BOOL "" FORCE)

set(_web_lib ${TIMASK_WEB_PREFIX}/lib)
set(_web_inc ${TIMASK_WEB_PREFIX}/include)

function(timask_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${_web_lib}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_inc}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

timask_web_library(nlohmann_json::nlohmann_json)
timask_web_library(SQLite::SQLite3 sqlite3)
timask_web_library(PkgConfig::FRIBIDI fribidi)
set_property(TARGET PkgConfig::FRIBIDI APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${_web_inc}/fribidi)
timask_web_library(PkgConfig::UTF8PROC utf8proc)
timask_web_library(MbedTLS::Crypto mbedcrypto)
# Linked by path: "-lSDL2_mixer" and friends would be taken as requests for
# Emscripten's own ports, which cannot be fetched here. Order matters for the
# static archives: each before what it uses.
timask_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer harfbuzz freetype png16 z SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${_web_inc}/SDL2)
# No threads in the browser build: the page would need cross-origin
# isolation and every library a -pthread build.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions are part of the engine's error handling: on at compile and
# link time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The standard <coroutine> names over the compiler's older experimental header.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
