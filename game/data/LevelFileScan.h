#pragma once
// Checking a level file's text in place, without making records: what the
// level index needs to know of a level (that the quick reader takes it, and
// where it ends) found in one pass over its bytes.
//
// Each check takes no more than the quick reader does (LevelFileReader.cpp):
// it is the JSON grammar (UTF-8 checked, escapes, numbers) and the shape of
// the records. Where it is not sure (a member name written with escapes, a
// member given twice, a number it cannot judge cheaply) it refuses, and the
// caller hands the file to the reader that names the problem.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace levelscan {

enum class Scan : uint8_t {
  kOk,
  kRefused,  // not what the quick reader takes
  kShort,    // the text ends before the value does
};

// The level object whose '{' is at text[at] (spaces before it are skipped).
// On kOk, `*begin` is where its '{' is and `*end` one past its '}'.
Scan Level(const char* text, std::size_t size, std::size_t at, std::size_t* begin, std::size_t* end);

// The dictionary: an array of strings starting at text[at]. On kOk, `*end`
// is one past its ']'.
Scan StringArray(const char* text, std::size_t size, std::size_t at, std::size_t* end);

// Where one level lies, relative to the text given to Levels.
struct Found {
  std::size_t offset;
  std::size_t length;
  uint32_t hash;
};

// How a run of levels stopped.
struct Run {
  Scan scan = Scan::kOk;  // kOk: the array closed at `next` (its ']')
  std::size_t next = 0;   // kShort: where to go on once more text is at hand
};

// The levels of a "dataLevels" array from text[at] (just after its '[' or
// after a ','), up to its ']', checked on up to `threads` threads. The text
// may end in the middle of a level: the run then stops with kShort at the
// start of that level, the levels before it in `out`.
Run Levels(const char* text, std::size_t size, std::size_t at, unsigned threads, std::vector<Found>& out);

// The hash the index keeps of a level's bytes.
uint32_t LevelHash(const char* bytes, std::size_t size);
uint64_t Hash64(const char* bytes, std::size_t size, uint64_t h = 0x9E3779B97F4A7C15ULL);

}  // namespace levelscan
