#pragma once
#include <array>

// One character per grid cell, all zero when made.
struct WordGridData {
  std::array<char16_t, 80> letters{};
};
