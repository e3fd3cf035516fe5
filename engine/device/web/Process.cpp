// The browser starts no programs: a page cannot run one.
#include <cerrno>

#include "engine/device/Process.h"

namespace engine {

SpawnResult SpawnProgram(const std::vector<std::string>&, bool) {
  SpawnResult result;
  result.error = ENOSYS;
  return result;
}

}  // namespace engine
