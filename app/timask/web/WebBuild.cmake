# The browser build of the game: timask.js, timask.wasm and timask.data (the
# level pack, the generated pictures and sounds, the fonts) beside
# index.html, in TIMASK_WEB_OUT, with timask-later.data (the pictures the menu
# does not show), the app's manifest, icons and service worker.
set(TIMASK_WEB_ASSETS "" CACHE PATH "The generated pictures and sounds (a native build's assets folder)")
set(TIMASK_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and its files are written")
foreach(need ${TIMASK_WEB_ASSETS}/pictures/manifest.txt ${TIMASK_WEB_ASSETS}/sounds/manifest.txt
    /usr/share/fonts/truetype/farsiweb/nazli.ttf /usr/share/fonts/truetype/farsiweb/nazlib.ttf)
  if(NOT EXISTS ${need})
    message(FATAL_ERROR "the browser build packs ${need}, which is missing (scripts/web.sh makes the assets first)")
  endif()
endforeach()

add_executable(timask_web ${CMAKE_CURRENT_LIST_DIR}/../web_main.cpp)
target_link_libraries(timask_web PRIVATE timask_game timask_automation timask_engine timask_store timask_settings
  timask_backend_sdl timask_backend_web)
set_target_properties(timask_web PROPERTIES OUTPUT_NAME timask RUNTIME_OUTPUT_DIRECTORY ${TIMASK_WEB_OUT})

# Everything the game reads, at the paths the build settings name. The
# menu's pictures (first-pictures.txt), the sounds, the levels and the fonts
# come in timask.data, before the first frame; the other pictures and sounds
# (first-sounds.txt) in timask-later.data, written in once the menu shows.
set(TIMASK_WEB_BROWSER_ASSETS "" CACHE PATH
  "The browser's copies of the sounds (Ogg Vorbis) and the icons (scripts/web.sh makes them)")
# Vazirmatn and the fallback fonts are scripts/web.sh's cut-down copies,
# under their own names.
set(TIMASK_WEB_FONTS
  ${TIMASK_WEB_BROWSER_ASSETS}/fonts/Vazirmatn-Regular.ttf ${TIMASK_WEB_BROWSER_ASSETS}/fonts/Vazirmatn-Bold.ttf
  /usr/share/fonts/truetype/farsiweb/nazli.ttf /usr/share/fonts/truetype/farsiweb/nazlib.ttf
  ${TIMASK_WEB_BROWSER_ASSETS}/fonts/DejaVuSans.ttf ${TIMASK_WEB_BROWSER_ASSETS}/fonts/DejaVuSans-Bold.ttf)
foreach(need ${TIMASK_WEB_BROWSER_ASSETS}/sounds/manifest.txt ${TIMASK_WEB_BROWSER_ASSETS}/icons/icon-192.png
    ${TIMASK_WEB_BROWSER_ASSETS}/icons/icon-512.png ${TIMASK_WEB_FONTS})
  if(NOT EXISTS ${need})
    message(FATAL_ERROR "the browser build packs ${need}, which is missing (scripts/web.sh makes it)")
  endif()
endforeach()
set(pack "--preload-file ${CMAKE_SOURCE_DIR}/assets/levels.json@/timask/assets/levels.json")
string(APPEND pack " --preload-file ${CMAKE_SOURCE_DIR}/assets/crosswords.json@/timask/assets/crosswords.json")
string(APPEND pack " --preload-file ${CMAKE_SOURCE_DIR}/assets/daily.json@/timask/assets/daily.json")
# The pictures go as the native build prepares them (every copy drawn, the
# edges bled, no PNG to inflate on a phone's CPU).
if(NOT EXISTS ${TIMASK_WEB_ASSETS}/pictures/prepared.txt)
  message(FATAL_ERROR "the browser build packs the prepared pictures, and ${TIMASK_WEB_ASSETS}/pictures/prepared.txt "
    "is missing (scripts/web.sh makes the assets first)")
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/first-pictures.txt first_pictures REGEX "^[a-z0-9_]+$")
file(STRINGS ${TIMASK_WEB_ASSETS}/pictures/manifest.txt all_pictures)
set(later_files)
set(later_sources)
foreach(line ${all_pictures})
  string(REGEX REPLACE " .*" "" name "${line}")
  set(file ${TIMASK_WEB_ASSETS}/pictures/${name}.tpx)
  if(name IN_LIST first_pictures)
    string(APPEND pack " --preload-file ${file}@/timask/generated/pictures/${name}.tpx")
  else()
    list(APPEND later_files "${file}@/timask/generated/pictures/${name}.tpx")
    list(APPEND later_sources ${file})
  endif()
endforeach()
# SDL_mixer tells a sound's format by its first bytes, so the Vorbis copies
# stand under the names the game asks for. The menu's sounds come first, the
# others with the later pictures.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/first-sounds.txt first_sounds REGEX "^[a-z0-9_]+$")
file(STRINGS ${TIMASK_WEB_BROWSER_ASSETS}/sounds/manifest.txt all_sounds)
foreach(line ${all_sounds})
  string(REGEX REPLACE " .*" "" name "${line}")
  set(file ${TIMASK_WEB_BROWSER_ASSETS}/sounds/${name}.ogg)
  if(name IN_LIST first_sounds)
    string(APPEND pack " --preload-file ${file}@/timask/generated/sounds/${name}.wav")
  else()
    list(APPEND later_files "${file}@/timask/generated/sounds/${name}.wav")
    list(APPEND later_sources ${file})
  endif()
endforeach()
foreach(font ${TIMASK_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  string(APPEND pack " --preload-file ${font}@/timask/fonts/${name}")
endforeach()
# One quoted string: target_link_options would mangle the '$' of the
# library functions. The audio context is resumed by the first touch or key
# (browsers start sound only after one); without these two the audio set-up
# throws.
set_target_properties(timask_web PROPERTIES LINK_FLAGS
  "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0 \
-sEXPORTED_RUNTIME_METHODS=['ccall','FS'] -sEXPORTED_FUNCTIONS=['_main','_malloc','_free'] \
'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall' -lidbfs.js ${pack}")
set_property(TARGET timask_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/levels.json ${TIMASK_WEB_ASSETS}/pictures/manifest.txt ${TIMASK_WEB_ASSETS}/sounds/manifest.txt
  ${CMAKE_CURRENT_LIST_DIR}/first-pictures.txt ${CMAKE_CURRENT_LIST_DIR}/first-sounds.txt
  ${TIMASK_WEB_ASSETS}/pictures/prepared.txt ${TIMASK_WEB_BROWSER_ASSETS}/sounds/manifest.txt ${TIMASK_WEB_FONTS})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The level files keep one time from start to start, so the index the game
# keeps of them in the player's data serves the next start.
set(level_files ${CMAKE_SOURCE_DIR}/assets/levels.json@/timask/assets/levels.json
  ${CMAKE_SOURCE_DIR}/assets/daily.json@/timask/assets/daily.json)
set(file_times ${CMAKE_CURRENT_BINARY_DIR}/timask-file-times.js)
add_custom_command(OUTPUT ${file_times}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/filetimes.py ${file_times} ${level_files}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/filetimes.py ${CMAKE_SOURCE_DIR}/assets/levels.json ${CMAKE_SOURCE_DIR}/assets/daily.json
  COMMENT "Timing the level files by their content" VERBATIM)
add_custom_target(timask_web_file_times DEPENDS ${file_times})
add_dependencies(timask_web timask_web_file_times)
set_property(TARGET timask_web APPEND_STRING PROPERTY LINK_FLAGS " --pre-js ${file_times}")
set_property(TARGET timask_web APPEND PROPERTY LINK_DEPENDS ${file_times} ${CMAKE_SOURCE_DIR}/assets/daily.json)
add_custom_command(OUTPUT ${TIMASK_WEB_OUT}/timask-later.data ${TIMASK_WEB_OUT}/timask-later.json
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/later.py ${TIMASK_WEB_OUT}/timask-later ${later_files}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/later.py ${CMAKE_CURRENT_LIST_DIR}/first-pictures.txt
    ${CMAKE_CURRENT_LIST_DIR}/first-sounds.txt ${TIMASK_WEB_ASSETS}/pictures/prepared.txt ${later_sources}
  COMMENT "Packing the pictures and sounds the menu does not need" VERBATIM)
add_custom_target(timask_web_later DEPENDS ${TIMASK_WEB_OUT}/timask-later.data)
add_dependencies(timask_web timask_web_later)

# The page, the installable app's manifest, icons and the page's side of the
# service worker; then the worker itself, stamped with this build's files.
set(web_files index.html timask.js timask.wasm timask.data timask-later.json timask-later.data pwa.js manifest.json
  icon-192.png icon-512.png)
add_custom_command(TARGET timask_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/pwa.js
    ${CMAKE_CURRENT_LIST_DIR}/manifest.json ${TIMASK_WEB_BROWSER_ASSETS}/icons/icon-192.png
    ${TIMASK_WEB_BROWSER_ASSETS}/icons/icon-512.png ${TIMASK_WEB_OUT}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/stamp.py ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${TIMASK_WEB_OUT}
    ${web_files}
  VERBATIM)
