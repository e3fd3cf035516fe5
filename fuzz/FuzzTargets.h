#pragma once
// The fuzz targets: each takes any bytes and feeds them to one reader of
// outside data the way the game or the tools do. A rejection with the
// reader's own error is the expected outcome for bad bytes; what a target
// throws as Finding is a broken promise (a value that does not survive
// being written and read back, two readers that disagree). Anything else
// escaping, or a sanitizer report, is a fault as well.
//
// The libFuzzer programs (fuzz/Entry.cpp, built with -DTIMASK_FUZZ=ON) and
// the replay test of the normal suite (tests/fuzzcases) share them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Finding : std::logic_error {
  using std::logic_error::logic_error;
};

// The level database file (game and authoring tools).
void LevelFile(std::string_view bytes);
// The stored progress values: the first byte picks one of the six keys, the
// rest is the stored text.
void ProgressValue(std::string_view bytes);
// The encrypted profile file "save.data": the first byte says which layer
// the rest stands for (the whole file, the Base64 text inside it, or the
// plain JSON inside that), so that every layer is reached.
void ProfileFile(std::string_view bytes);
// The crossword file.
void CrosswordFile(std::string_view bytes);
// The level file's index kept in the data folder, and the reading that
// makes it: the first byte says whether the rest damages the index of a
// sound file (three ways) or is a level file to index and read again.
void LevelIndex(std::string_view bytes);

struct Target {
  const char* name;  // also the corpus folder's name
  void (*run)(std::string_view);
};
const std::vector<Target>& Targets();

}  // namespace fuzz
