#pragma once
// Coins are a 32-bit count: a payment that would pass its largest (or
// smallest) value stops there instead of wrapping round.
#include <cstdint>
#include <limits>

inline int32_t AddCoins(int32_t coins, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(coins) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}
