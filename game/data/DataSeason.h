#pragma once
#include <cstdint>

struct DataSeason {
  int32_t seasonNumber = 0;
  int32_t seasonCoin = 0;
  int32_t seasonHint = 0;
  int32_t MaxLevelNumber = 0;
  int32_t seasonGiftCoinBankWord = 0;
  int32_t seasonBankWordNumber = 0;
};
