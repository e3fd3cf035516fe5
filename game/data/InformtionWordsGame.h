#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataAdditionalWord.h"
#include "game/data/DataArrangementOfWordsInTheGameTable.h"
#include "game/data/DataBankWord.h"
#include "game/data/DataLevel.h"
#include "game/data/DataSeason.h"
#include "game/data/LetterData.h"

// The level database: every level, the letter pictures, the board geometry
// and the dictionary. Read-only while the game runs; the level controller
// works on a deep copy of the level list.
struct InformtionWordsGame {
  std::vector<std::shared_ptr<DataLevel>> dataLevels;
  std::vector<std::shared_ptr<LetterData>> letterDatas;
  std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>> dataArrangementOfWordsInTheGames;
  std::vector<std::shared_ptr<DataSeason>> dataSeasons;
  std::vector<std::shared_ptr<DataBankWord>> dataBankWords;
  std::vector<std::shared_ptr<DataAdditionalWord>> dataAdditionalWords;
  std::vector<std::u16string> dataBaseWords;
};
