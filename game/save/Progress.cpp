#include "game/save/Progress.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "game/save/Coins.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"

void Progress::Load() {
  if (auto model = SaveDataLevel::LoadLevelData()) {
    levelNumber = model->levelNumber;
    coin = model->Coin;
    seasonGame = model->seasonGame;
  }
}

void Progress::Pay(int64_t amount) { coin = AddCoins(coin, amount); }

DataLevelModel Progress::Record(int32_t levelIndex, int32_t season) const {
  DataLevelModel model;
  model.Coin = coin;
  model.levelNumber = levelIndex;
  model.seasonGame = season;
  return model;
}

void Progress::StoreProgress() const { SaveDataLevel::SaveLevelData(Record(ResumeLevelIndex(), 0)); }

void Progress::StoreProgressWithSeason() const { SaveDataLevel::SaveLevelData(Record(ResumeLevelIndex(), seasonGame)); }

void Progress::StoreWin(int32_t wonLevel, int32_t reward, bool withFoundWords) {
  if (wonLevel_ == wonLevel) {  // paid already
    if (withFoundWords) StoreFoundWords();
    return;
  }
  Pay(reward);
  wonLevel_ = wonLevel;
  const DataLevelModel model = Record(wonLevel + 1, 0);
  if (withFoundWords)
    SavedWords::SaveWordLevelWithProgress(foundWords, model);
  else
    SaveDataLevel::SaveLevelData(model);
}

void Progress::StoreFoundWords() const { SavedWords::SaveWordLevel(foundWords); }

void Progress::LoadFoundWords() {
  if (auto stored = SavedWords::LoadWordLevel()) foundWords = std::move(*stored);
  std::erase_if(foundWords, [this](const auto& record) { return !record || record->levelNumber < levelNumber; });
}

void Progress::StoreHintLetter(std::shared_ptr<DataLetter> letter) {
  if (!hintLettersRead_) {
    hintLettersRead_ = true;
    if (auto stored = SaveLetter::LoadLetterLevel()) hintLetters.insert(hintLetters.begin(), stored->begin(), stored->end());
  }
  if (letter) {
    const int32_t level = letter->levelNumber;
    std::erase_if(hintLetters, [level](const auto& r) { return !r || r->levelNumber < level; });
  }
  hintLetters.push_back(std::move(letter));
  SaveLetter::SaveLetterLevel(hintLetters);
}

void Progress::StoreBank(bool bankFirst) const {
  if (bankFirst) {
    SaveDataBankWord::SaveBankWordLevel(bankWord);
    SaveDataBankWord::SaveTempBankWordLevel(tempBankWord);
  } else {
    SaveDataBankWord::SaveTempBankWordLevel(tempBankWord);
    SaveDataBankWord::SaveBankWordLevel(bankWord);
  }
}

void Progress::DropFinishedLevelsFromBank() {
  if (bankWord.size() != tempBankWord.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < bankWord.size(); ++i) {
    const auto& copy = tempBankWord[i];
    const bool finished = bankWord[i] && bankWord[i]->levelNumber < levelNumber;
    const bool waiting = copy && copy->additionalWords && copy->additionalWords->isShowWord;
    if (finished && !waiting) continue;
    bankWord[kept] = std::move(bankWord[i]);
    tempBankWord[kept] = std::move(tempBankWord[i]);
    ++kept;
  }
  bankWord.resize(kept);
  tempBankWord.resize(kept);
}
