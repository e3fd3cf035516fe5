// bench_pack LEVELS FILE: writes a level file of LEVELS levels shaped like
// the shipped pack, to time the whole game on it (for example
// `/usr/bin/time -v timask --headless --levels FILE --script start.script`).
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "bench/game/ShippedShape.h"

int main(int argc, char** argv) {
  int levels = 0;
  if (argc == 3) {
    const std::string text = argv[1];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), levels);
    if (ec != std::errc() || end != text.data() + text.size() || levels < 1) levels = 0;
  }
  if (levels < 1) {
    std::fprintf(stderr, "usage: bench_pack LEVELS FILE   (LEVELS a whole number from 1)\n");
    return 2;
  }
  try {
    WriteShippedShapePack(levels, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_pack: %s\n", e.what());
    return 1;
  }
  std::printf("%s: %d levels shaped like the shipped pack\n", argv[2], levels);
  return 0;
}
