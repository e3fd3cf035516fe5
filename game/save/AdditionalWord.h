/*
 * Holds one 32-bit count, which is zero until code sets it.
 */
#pragma once
#include <cstdint>

struct AdditionalWord {
  int32_t TheNumberAdditionalWords = 0;
};
