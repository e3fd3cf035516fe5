# SIGKILL at random instants during scripted play, about thirty times;
# scripts/kill-loop.sh runs long ones.
timask_test(kill timask_game timask_engine timask_store timask_text SQLite::SQLite3 SLOW "KillTest.*")
add_dependencies(test_kill timask)
