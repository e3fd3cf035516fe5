#include "game/save/Progress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/Spelling.h"
#include "game/save/Coins.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/save/StoredValue.h"

void Progress::Load() {
  const SaveDataLevel::Loaded loaded = SaveDataLevel::Load();
  recordOrigin = loaded.origin;
  if (const auto& model = loaded.model) {
    levelNumber = model->levelNumber;
    coin = model->Coin;
    seasonGame = model->seasonGame;
  }
  daily = ReadStoredValue(DailyRecord::kKey, engine::Prefs::GetString(DailyRecord::kKey), DailyRecord::FromJson);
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

void Progress::StoreBank(bool bankFirst) const {
  SaveDataBankWord::SaveBothBankLists(bankWord, tempBankWord, bankFirst);
}

void Progress::StoreBankWithProgress() const {
  const std::string bankJson = ToJson(bankWord);
  const std::string tempJson = ToJson(tempBankWord);
  SaveDataLevel::StoreWithRecord({{SaveDataBankWord::kBankKey, bankJson},
                                  {SaveDataBankWord::kTempBankKey, tempJson},
                                  {SaveDataLevel::kKey, ToJson(Record(ResumeLevelIndex(), 0))}});
  engine::Log::Info(StoredValueLine("SaveTempBankWord", tempJson));
  engine::Log::Info(StoredValueLine("SaveBankWord", bankJson));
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

// ---- The board in play, keyed by board --------------------------------

namespace {

std::pair<std::string, std::string> Value(const std::string& key, std::string json) { return {key, std::move(json)}; }

void Commit(std::vector<std::pair<std::string, std::string>> values) { SaveDataLevel::StoreWithRecord(values); }

bool SameBare(const std::shared_ptr<DataAdditionalWord>& entry, const std::u16string& word) {
  return entry && entry->additionalWords && spelling::BareLetters(entry->additionalWords->word) == word;
}

}  // namespace

int32_t Progress::DayBankLevel(int64_t day) {
  // Day numbers of this era are far inside 32 bits; clamp for safety.
  const int64_t level = -1 - std::clamp<int64_t>(day, 0, INT32_MAX - 1);
  return static_cast<int32_t>(level);
}

void Progress::StoreFoundWord(const BoardKey& key, const std::u16string& word, int32_t foundCount,
                              bool completesBoard, int32_t reward) {
  lastDailyPayout = {};
  if (key.IsDay()) {
    daily.Trim(today);
    auto& board = daily.BoardOf(key.number);
    if (std::find(board.found.begin(), board.found.end(), word) == board.found.end()) board.found.push_back(word);
    std::vector<std::pair<std::string, std::string>> values;
    if (completesBoard) {
      lastDailyPayout = daily.Win(key.number, today);
      Pay(lastDailyPayout.coins);
      if (lastDailyPayout.paid) values.push_back(Value(SaveDataLevel::kKey, ToJson(Record(ResumeLevelIndex(), seasonGame))));
    }
    values.insert(values.begin(), Value(DailyRecord::kKey, daily.ToJson()));
    Commit(std::move(values));
    return;
  }
  const int32_t level = static_cast<int32_t>(key.number);
  auto record = std::make_shared<DataWords>();
  record->word = word;
  record->levelNumber = level;
  record->numberOfWords = completesBoard ? 0 : foundCount;
  record->showWord = true;
  foundWords.push_back(record);
  if (completesBoard)
    StoreWin(level, reward, true);
  else
    StoreFoundWords();
}

void Progress::StoreHintLetter(const BoardKey& key, int32_t row, int32_t cell, char16_t letter, int32_t price) {
  Spend(price);
  const std::string coins = ToJson(Record(ResumeLevelIndex(), seasonGame));
  if (key.IsDay()) {
    daily.Trim(today);
    daily.BoardOf(key.number).hints.push_back({row, cell, letter});
    Commit({Value(DailyRecord::kKey, daily.ToJson()), Value(SaveDataLevel::kKey, coins)});
    return;
  }
  if (!hintLettersRead_) {
    hintLettersRead_ = true;
    if (auto stored = SaveLetter::LoadLetterLevel()) hintLetters.insert(hintLetters.begin(), stored->begin(), stored->end());
  }
  const int32_t level = static_cast<int32_t>(key.number);
  // Only the level in play is ever restored: earlier levels' letters go.
  std::erase_if(hintLetters, [level](const auto& r) { return !r || r->levelNumber < level; });
  auto record = std::make_shared<DataLetter>();
  record->letter = letter;
  record->showLetter = true;
  record->levelNumber = level;
  record->indexItemWord = row;
  record->indexItemLetter = cell;
  hintLetters.push_back(std::move(record));
  Commit({Value(SaveLetter::kKey, ToJson(hintLetters)), Value(SaveDataLevel::kKey, coins)});
}

std::shared_ptr<DataAdditionalWord> Progress::StoreBonusWord(const BoardKey& key, const std::u16string& word) {
  const int32_t level = key.IsDay() ? DayBankLevel(key.number) : static_cast<int32_t>(key.number);
  std::shared_ptr<DataAdditionalWord> marked;
  // The level's own entry, put in the bank when the level opened.
  if (bankWord.size() == tempBankWord.size())
    for (size_t i = 0; i < bankWord.size() && !marked; ++i) {
      const auto& entry = bankWord[i];
      if (!entry || entry->levelNumber != level || !SameBare(entry, word) || entry->additionalWords->isShowWord) continue;
      if (!tempBankWord[i] || !tempBankWord[i]->additionalWords) continue;
      entry->additionalWords->isShowWord = true;
      tempBankWord[i]->additionalWords->isShowWord = true;
      marked = entry;
    }
  if (!marked) {
    // A day's word, or a level whose bank entries were never made.
    auto found = std::make_shared<Word>();
    found->word = word;
    found->numberLetterInWord = static_cast<int32_t>(word.size());
    found->isShowWord = true;
    marked = std::make_shared<DataAdditionalWord>();
    marked->levelNumber = level;
    marked->additionalWords = found;
    auto copy = std::make_shared<DataAdditionalWord>(*marked);
    copy->additionalWords = std::make_shared<Word>(*found);
    // The lists pair entry by entry; lists that do not are mended by
    // padding the shorter, so the new pair lines up.
    while (tempBankWord.size() < bankWord.size()) tempBankWord.push_back(nullptr);
    while (bankWord.size() < tempBankWord.size()) bankWord.push_back(nullptr);
    bankWord.push_back(marked);
    tempBankWord.push_back(copy);
  }
  const std::string bankJson = ToJson(bankWord);
  const std::string tempJson = ToJson(tempBankWord);
  std::vector<std::pair<std::string, std::string>> values{Value(SaveDataBankWord::kBankKey, bankJson),
                                                          Value(SaveDataBankWord::kTempBankKey, tempJson)};
  if (key.IsDay()) {
    daily.Trim(today);
    auto& board = daily.BoardOf(key.number);
    if (std::find(board.bonus.begin(), board.bonus.end(), word) == board.bonus.end()) board.bonus.push_back(word);
    values.push_back(Value(DailyRecord::kKey, daily.ToJson()));
  }
  Commit(std::move(values));
  engine::Log::Info(StoredValueLine("SaveBankWord", bankJson));
  engine::Log::Info(StoredValueLine("SaveTempBankWord", tempJson));
  return marked;
}

Progress::BoardProgress Progress::StoredBoard(const BoardKey& key) {
  BoardProgress out;
  if (key.IsDay()) {
    if (const auto* board = daily.FindBoard(key.number)) {
      out.found = board->found;
      out.bonus = board->bonus;
      for (const auto& h : board->hints) out.hints.push_back({h.row, h.cell, h.letter});
    }
    return out;
  }
  const int32_t level = static_cast<int32_t>(key.number);
  LoadFoundWords();
  for (const auto& record : foundWords)
    if (record && record->levelNumber == level && record->showWord) out.found.push_back(spelling::BareLetters(record->word));
  if (auto stored = SaveLetter::LoadLetterLevel())
    for (const auto& record : *stored)
      if (record && record->levelNumber == level && record->showLetter)
        out.hints.push_back({record->indexItemWord, record->indexItemLetter, record->letter});
  for (const auto& entry : bankWord)
    if (entry && entry->levelNumber == level && entry->additionalWords && entry->additionalWords->isShowWord)
      out.bonus.push_back(spelling::BareLetters(entry->additionalWords->word));
  return out;
}
