timask_test(calendar timask_calendar timask_engine timask_text)
# The browser build's calendar script is run under node when there is one
# (its Intl carries the full calendar data, as browsers do).
find_program(TIMASK_NODE node)
if(TIMASK_NODE)
  target_compile_definitions(test_calendar PRIVATE TIMASK_NODE="${TIMASK_NODE}")
endif()
