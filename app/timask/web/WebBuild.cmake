# The browser build of the game: timask.js, timask.wasm and timask.data (the
# level pack, the generated pictures and sounds, the fonts) beside
# index.html, in TIMASK_WEB_OUT.
set(TIMASK_WEB_ASSETS "" CACHE PATH "The generated pictures and sounds (a native build's assets folder)")
set(TIMASK_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and its files are written")
set(TIMASK_WEB_FONTS
  /usr/share/fonts/truetype/farsiweb/nazli.ttf /usr/share/fonts/truetype/farsiweb/nazlib.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(need ${TIMASK_WEB_ASSETS}/pictures/manifest.txt ${TIMASK_WEB_ASSETS}/sounds/manifest.txt ${TIMASK_WEB_FONTS})
  if(NOT EXISTS ${need})
    message(FATAL_ERROR "the browser build packs ${need}, which is missing (scripts/web.sh makes the assets first)")
  endif()
endforeach()

add_executable(timask_web ${CMAKE_CURRENT_LIST_DIR}/../web_main.cpp)
target_link_libraries(timask_web PRIVATE timask_game timask_automation timask_engine timask_store timask_settings
  timask_backend_sdl timask_backend_web)
set_target_properties(timask_web PROPERTIES OUTPUT_NAME timask RUNTIME_OUTPUT_DIRECTORY ${TIMASK_WEB_OUT})

# Everything the game reads, at the paths the build settings name.
set(pack "--preload-file ${CMAKE_SOURCE_DIR}/assets/levels.json@/timask/assets/levels.json")
string(APPEND pack " --preload-file ${CMAKE_SOURCE_DIR}/assets/crosswords.json@/timask/assets/crosswords.json")
string(APPEND pack " --preload-file ${CMAKE_SOURCE_DIR}/assets/daily.json@/timask/assets/daily.json")
string(APPEND pack " --preload-file ${TIMASK_WEB_ASSETS}/pictures@/timask/generated/pictures")
string(APPEND pack " --preload-file ${TIMASK_WEB_ASSETS}/sounds@/timask/generated/sounds")
foreach(font ${TIMASK_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  string(APPEND pack " --preload-file ${font}@/timask/fonts/${name}")
endforeach()
# One quoted string: target_link_options would mangle the '$' of the
# library functions. The audio context is resumed by the first touch or key
# (browsers start sound only after one); without these two the audio set-up
# throws.
set_target_properties(timask_web PROPERTIES LINK_FLAGS
  "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0 \
-sEXPORTED_RUNTIME_METHODS=['ccall','FS'] -sEXPORTED_FUNCTIONS=['_main','_malloc','_free'] \
'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall' -lidbfs.js ${pack}")
set_property(TARGET timask_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/levels.json ${TIMASK_WEB_ASSETS}/pictures/manifest.txt ${TIMASK_WEB_ASSETS}/sounds/manifest.txt)

add_custom_command(TARGET timask_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/index.html ${TIMASK_WEB_OUT}/index.html
  VERBATIM)
