/*
 * Holds one table, built on the first call and shared afterwards, so references to it stay valid.
 */
#include "fuzz/FuzzTargets.h"

namespace fuzz {

const std::vector<Target>& Targets() {
  static const std::vector<Target> all = {
      {"level_file", LevelFile},
      {"progress_value", ProgressValue},
      {"profile_file", ProfileFile},
      {"crossword_file", CrosswordFile},
      {"level_index", LevelIndex},
  };
  return all;
}

}  // namespace fuzz
