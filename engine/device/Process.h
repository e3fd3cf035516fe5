#pragma once
// Starting a helper program with an argument vector: no shell is involved,
// so nothing in an argument is ever interpreted.
#include <string>
#include <vector>

namespace engine {

struct SpawnResult {
  bool started = false;  // the program was found and started
  int error = 0;         // errno of the failed start
  int exitCode = -1;     // when waited for: its exit code (-1 if killed)
};

// argv[0] is looked up on PATH. With `waitForExit` the call returns when the
// program ends; otherwise a background thread reaps it so no zombie stays.
SpawnResult SpawnProgram(const std::vector<std::string>& argv, bool waitForExit);

}  // namespace engine
