/*
 * Holds the player's progress in memory and stores each change, putting values that must agree,
 * such as coins and the word or hint they go with, into one commit. Boards of a day go to the
 * daily record, while those of a level use the found words and hint letters. Bonus words of both
 * go to the bank: two lists paired by position, indexed by level and stored level by level when
 * their text has changed. Load must run before LoadBank and LoadFoundWords, which drop entries by
 * the current level.
 */
#include "game/save/Progress.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/Spelling.h"
#include "game/save/Coins.h"
#include "game/save/ProgressCopy.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/save/StoredValue.h"

void Progress::Load() {
  const SaveDataLevel::Loaded loaded = SaveDataLevel::Load();
  recordOrigin = loaded.origin;
  // Without a stored record the fields keep the values they have; only the origin is updated.
  if (const auto& model = loaded.model) {
    levelNumber = model->levelNumber;
    coin = model->Coin;
    seasonGame = model->seasonGame;
  }
  daily = ReadStoredValue(DailyRecord::kKey, engine::Prefs::GetString(DailyRecord::kKey), DailyRecord::FromJson);
}

// The sum stops at the 32-bit limits: 2147483640 coins and a payment of 25 give 2147483647.
void Progress::Pay(int64_t amount) { coin = AddCoins(coin, amount); }

// Builds the record from the coins in memory at this moment, so a payment or price must be applied
// before the call. The season is an argument because some callers store 0 instead of seasonGame.
DataLevelModel Progress::Record(int32_t levelIndex, int32_t season) const {
  DataLevelModel model;
  model.Coin = coin;
  model.levelNumber = levelIndex;
  model.seasonGame = season;
  return model;
}

void Progress::StoreProgress() const { SaveDataLevel::SaveLevelData(Record(ResumeLevelIndex(), 0)); }

void Progress::StoreProgressWithSeason() const { SaveDataLevel::SaveLevelData(Record(ResumeLevelIndex(), seasonGame)); }

// wonLevel_ remembers the level last paid, so storing the same win again pays nothing, though the
// found words are still written if asked for. The record points to the next level: winning level 4
// stores 5, while levelNumber in memory does not change here.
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
  // The filter runs even when nothing was stored, and then works on the list already in memory.
  // With levelNumber 5, records of level 4 go and those of level 5 stay.
  std::erase_if(foundWords, [this](const auto& record) { return !record || record->levelNumber < levelNumber; });
}

// ---- The bank ---------------------------------------------------------------

namespace {

// The level a pair of entries belongs to; a pair of two empty slots has none.
std::optional<int32_t> PairLevel(const RecordList<DataAdditionalWord>& bank, const RecordList<DataAdditionalWord>& temp,
                                 size_t i) {
  // The bank's entry decides, and the working copy is asked only when the bank's slot is empty or
  // beyond its end.
  if (i < bank.size() && bank[i]) return bank[i]->levelNumber;
  if (i < temp.size() && temp[i]) return temp[i]->levelNumber;
  return std::nullopt;
}

void PadToPairs(RecordList<DataAdditionalWord>& bank, RecordList<DataAdditionalWord>& temp) {
  while (bank.size() < temp.size()) bank.push_back(nullptr);
  while (temp.size() < bank.size()) temp.push_back(nullptr);
}

}  // namespace

// Maps each level to its positions and keeps the levels in order of first appearance. Entries of
// levels 7, 5, 7 give the order 7, 5, with positions 0 and 2 for level 7. Padding comes first so
// that one position serves both lists.
void Progress::IndexBank() {
  PadToPairs(bankWord, tempBankWord);
  bankPlaces_.clear();
  bankOrder_.clear();
  for (size_t i = 0; i < bankWord.size(); ++i) {
    const auto level = PairLevel(bankWord, tempBankWord, i);
    if (!level) continue;
    auto [it, added] = bankPlaces_.try_emplace(*level);
    if (added) bankOrder_.push_back(*level);
    it->second.push_back(i);
  }
  // SIZE_MAX marks an index declared stale, not a real size, so it is left out of the comparison.
  // A real drop in size may mean that a level is gone, and AddBankValues must then rebuild its
  // list of levels.
  if (bankWord.size() < indexedSize_ && indexedSize_ != SIZE_MAX) bankLevelsShrank_ = true;
  indexedSize_ = bankWord.size();
}

// Staleness is noticed by size alone. Code that replaces or reorders entries without changing the
// count must set indexedSize_ to SIZE_MAX. The returned reference holds only until the next
// IndexBank, which clears the map.
const std::vector<size_t>& Progress::BankPlaces(int32_t level) {
  static const std::vector<size_t> kNone;
  if (bankWord.size() != indexedSize_ || tempBankWord.size() != indexedSize_) IndexBank();
  const auto it = bankPlaces_.find(level);
  return it == bankPlaces_.end() ? kNone : it->second;
}

// The result shares its entries with the bank, so a change made through it changes the bank too.
RecordList<DataAdditionalWord> Progress::BankEntriesOf(int32_t level) {
  RecordList<DataAdditionalWord> out;
  for (const size_t i : BankPlaces(level))
    if (i < bankWord.size() && bankWord[i]) out.push_back(bankWord[i]);
  return out;
}

// Appends to `out` the texts that differ from those last stored: for all levels when `levels` is
// null, otherwise for the listed ones and any that newly join the level list. The record of what
// is stored is updated here, before anything is written. The caller must therefore commit `out`,
// or later calls would take those texts as stored and skip them.
void Progress::AddBankValues(Values& out, const std::vector<int32_t>* levels) {
  if (bankWord.size() != indexedSize_ || tempBankWord.size() != indexedSize_) IndexBank();
  auto text = [this](int32_t level) {
    RecordList<DataAdditionalWord> bank, temp;
    const auto places = bankPlaces_.find(level);
    if (places == bankPlaces_.end()) return SaveDataBankWord::LevelText(bank, temp);
    for (const size_t i : places->second) {
      bank.push_back(bankWord[i]);
      temp.push_back(tempBankWord[i]);
    }
    return SaveDataBankWord::LevelText(bank, temp);
  };
  size_t bytes = 0, written = 0;
  auto write = [&](int32_t level) {
    std::string t = text(level);
    auto& stored = storedBankTexts_[level];
    // An unchanged level costs a comparison but no write.
    if (stored == t) return;
    stored = t;
    bytes += t.size();
    ++written;
    out.emplace_back(SaveDataBankWord::LevelKey(level), std::move(t));
  };
  std::vector<int32_t> order;
  const std::unordered_set<int32_t> stored(storedBankLevels_.begin(), storedBankLevels_.end());
  if (!levels) {
    order = bankOrder_;
    for (const int32_t level : order) write(level);
  } else {
    // A listed level that has bank entries but is not in the stored list means that the list
    // itself must grow.
    const bool someNew = std::any_of(levels->begin(), levels->end(), [&](int32_t l) {
      return !stored.contains(l) && bankPlaces_.contains(l);
    });
    // With no new level and no shrinking, the stored order is reused, and the list of levels is
    // not written again below.
    if (!someNew && !bankLevelsShrank_) {
      order = storedBankLevels_;
    } else {
      // Levels that still have entries keep their stored order, and new ones follow. With 3 and 5
      // stored, 3 now gone and 7 listed, the order becomes 5, 7.
      for (const int32_t level : storedBankLevels_)
        if (bankPlaces_.contains(level)) order.push_back(level);
      for (const int32_t level : *levels)
        if (!stored.contains(level) && bankPlaces_.contains(level) &&
            std::find(order.begin(), order.end(), level) == order.end())
          order.push_back(level);
    }
    for (const int32_t level : *levels)
      if (bankPlaces_.contains(level)) write(level);
    // A level listed now that the store never held (its value may be an
    // older one left behind).
    for (const int32_t level : order)
      if (!stored.contains(level)) write(level);
  }
  if (order != storedBankLevels_) {
    const std::unordered_set<int32_t> kept(order.begin(), order.end());
    // A level that left the bank has its stored value emptied. Its remembered text is forgotten as
    // well, so that it is written again if the level comes back.
    for (const int32_t level : storedBankLevels_)
      if (!kept.contains(level)) {
        out.emplace_back(SaveDataBankWord::LevelKey(level), std::string());
        storedBankTexts_.erase(level);
      }
    out.emplace_back(SaveDataBankWord::kLevelsKey, SaveDataBankWord::LevelsText(order));
    storedBankLevels_ = std::move(order);
  }
  bankLevelsShrank_ = false;
  if (written)
    engine::Log::Info("bank: " + std::to_string(written) + (written == 1 ? " level" : " levels") + " stored (" +
                      std::to_string(bytes) + " bytes), " + std::to_string(bankWord.size()) + " entries held");
}

void Progress::LoadBank() {
  SaveDataBankWord::Stored stored = SaveDataBankWord::Load();
  bankWord = std::move(stored.bank);
  tempBankWord.clear();
  tempBankWord.reserve(stored.temp.size());
  // The working copy never shares an entry with the bank.
  for (const auto& entry : stored.temp) tempBankWord.push_back(DeepCopyGraph(entry));
  // These describe what the store holds now, before any dropping, so the next AddBankValues can
  // see what differs.
  storedBankLevels_ = std::move(stored.levels);
  storedBankTexts_ = std::move(stored.texts);
  // The new lists may happen to be as long as the old ones, which the size check would miss, so
  // the index is marked stale by hand.
  indexedSize_ = SIZE_MAX;
  // This changes memory only. Dropped levels are emptied in the store by the next AddBankValues
  // that runs.
  DropFinishedLevelsFromBank();
  if (!stored.wholeLists) return;
  // Stored a level at a time from now on, and the whole lists emptied in
  // the same transaction, so that they are read once.
  Values values;
  AddBankValues(values, nullptr);
  // AddBankValues leaves out the list of levels when it equals the stored one, for instance when
  // both are empty. It is added here so that the new layout's key is written in either case.
  if (std::find_if(values.begin(), values.end(), [](const auto& v) { return v.first == SaveDataBankWord::kLevelsKey; }) ==
      values.end())
    values.emplace_back(SaveDataBankWord::kLevelsKey, SaveDataBankWord::LevelsText(storedBankLevels_));
  values.emplace_back(SaveDataBankWord::kBankKey, std::string());
  values.emplace_back(SaveDataBankWord::kTempBankKey, std::string());
  engine::Prefs::SetStrings(values);
  engine::Prefs::Save();
  engine::Log::Info("bank: the whole lists of the older layout are now stored a level at a time (" +
                    std::to_string(storedBankLevels_.size()) + " levels)");
}

void Progress::StoreBank() {
  Values values;
  AddBankValues(values, nullptr);
  if (values.empty()) return;
  engine::Prefs::SetStrings(values);
  engine::Prefs::Save();
}

// Unlike StoreBank, this commits even when no bank text changed, because the progress record is
// always among the values. The season is stored as 0.
void Progress::StoreBankWithProgress() {
  Values values;
  AddBankValues(values, nullptr);
  values.emplace_back(SaveDataLevel::kKey, ToJson(Record(ResumeLevelIndex(), 0)));
  SaveDataLevel::StoreWithRecord(values);
}

// Drops pairs below the current level unless the working copy still has a shown word. With
// levelNumber 5, a pair of level 4 goes if its copy is not shown and stays if it is. Bonus words
// of days sit under negative levels, so they count as finished and stay only by that second rule.
void Progress::DropFinishedLevelsFromBank() {
  PadToPairs(bankWord, tempBankWord);
  size_t kept = 0;
  for (size_t i = 0; i < bankWord.size(); ++i) {
    const auto& copy = tempBankWord[i];
    const auto level = PairLevel(bankWord, tempBankWord, i);
    const bool finished = !level || *level < levelNumber;
    const bool waiting = copy && copy->additionalWords && copy->additionalWords->isShowWord;
    if (finished && !waiting) continue;
    // Both lists move by the same step, which keeps each pair together and the remaining pairs in
    // order.
    bankWord[kept] = std::move(bankWord[i]);
    tempBankWord[kept] = std::move(tempBankWord[i]);
    ++kept;
  }
  if (kept == bankWord.size()) return;
  bankWord.resize(kept);
  tempBankWord.resize(kept);
  // Setting SIZE_MAX below switches off IndexBank's own check for shrinking, so the flag has to be
  // raised here.
  bankLevelsShrank_ = true;
  indexedSize_ = SIZE_MAX;
}

// ---- The board in play, keyed by board --------------------------------

namespace {

std::pair<std::string, std::string> Value(const std::string& key, std::string json) { return {key, std::move(json)}; }

void Commit(std::vector<std::pair<std::string, std::string>> values) { SaveDataLevel::StoreWithRecord(values); }

// Only the entry's word is reduced to bare letters, so `word` must already be bare to match.
bool SameBare(const std::shared_ptr<DataAdditionalWord>& entry, const std::u16string& word) {
  return entry && entry->additionalWords && spelling::BareLetters(entry->additionalWords->word) == word;
}

}  // namespace

// Gives days a range below the level numbers, which count from 0: day 0 becomes -1 and day 20000
// becomes -20001. The largest clamped day gives -2147483647, which still fits.
int32_t Progress::DayBankLevel(int64_t day) {
  // Day numbers of this era are far inside 32 bits; clamp for safety.
  const int64_t level = -1 - std::clamp<int64_t>(day, 0, INT32_MAX - 1);
  return static_cast<int32_t>(level);
}

void Progress::StoreFoundWord(const BoardKey& key, const std::u16string& word, int32_t foundCount,
                              bool completesBoard, int32_t reward) {
  // Cleared on each call, so a payout from an earlier board is not taken for this one's.
  lastDailyPayout = {};
  if (key.IsDay()) {
    // Trimming comes before BoardOf, which may create the board and returns a reference into the
    // map; trimming afterwards could erase that board.
    daily.Trim(today);
    auto& board = daily.BoardOf(key.number);
    if (std::find(board.found.begin(), board.found.end(), word) == board.found.end()) board.found.push_back(word);
    std::vector<std::pair<std::string, std::string>> values;
    if (completesBoard) {
      // The order matters: the win sets the payout, Pay adds it, and only then is the record built
      // with the new balance. A day won before changes no coins, so no record is added.
      lastDailyPayout = daily.Win(key.number, today);
      Pay(lastDailyPayout.coins);
      if (lastDailyPayout.paid) values.push_back(Value(SaveDataLevel::kKey, ToJson(Record(ResumeLevelIndex(), seasonGame))));
    }
    // The daily text is made after Win so that it includes the win and the streak.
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
  // The word is already in foundWords, so the completing win stores it together with the payment.
  if (completesBoard)
    StoreWin(level, reward, true);
  else
    StoreFoundWords();
}

void Progress::StoreHintLetter(const BoardKey& key, int32_t row, int32_t cell, char16_t letter, int32_t price) {
  // The price is taken before the record's text is made, so the hint and the reduced balance are
  // committed together.
  Spend(price);
  const std::string coins = ToJson(Record(ResumeLevelIndex(), seasonGame));
  if (key.IsDay()) {
    daily.Trim(today);
    daily.BoardOf(key.number).hints.push_back({row, cell, letter});
    Commit({Value(DailyRecord::kKey, daily.ToJson()), Value(SaveDataLevel::kKey, coins)});
    return;
  }
  // The letters are written as one whole list, so those stored earlier are read in once before the
  // first write. Without this, the new list would replace them.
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
  for (const size_t i : BankPlaces(level)) {
    const auto& entry = bankWord[i];
    // Entries already shown are passed over, so a word held twice by a level can be marked once
    // for each entry.
    if (!entry || entry->levelNumber != level || !SameBare(entry, word) || entry->additionalWords->isShowWord) continue;
    // Both halves of a pair are marked together, so a pair without a usable working copy is
    // skipped.
    if (!tempBankWord[i] || !tempBankWord[i]->additionalWords) continue;
    entry->additionalWords->isShowWord = true;
    tempBankWord[i]->additionalWords->isShowWord = true;
    marked = entry;
    break;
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
    // Copying the entry copies only its pointer to the word. The next line gives the copy a word
    // of its own, so a later change to one shown flag does not reach the other.
    auto copy = std::make_shared<DataAdditionalWord>(*marked);
    copy->additionalWords = std::make_shared<Word>(*found);
    // The lists are made equally long first, so that the two new entries land at the same
    // position.
    PadToPairs(bankWord, tempBankWord);
    bankWord.push_back(marked);
    tempBankWord.push_back(copy);
  }
  Values values;
  const std::vector<int32_t> levels{level};
  // Only this level is compared and written. If an entry was added, the changed size makes the
  // index rebuild first.
  AddBankValues(values, &levels);
  if (key.IsDay()) {
    daily.Trim(today);
    auto& board = daily.BoardOf(key.number);
    if (std::find(board.bonus.begin(), board.bonus.end(), word) == board.bonus.end()) board.bonus.push_back(word);
    values.push_back(Value(DailyRecord::kKey, daily.ToJson()));
  }
  Commit(std::move(values));
  return marked;
}

// Collects what is needed to show a board again. FindBoard is used for days because BoardOf would
// create an empty board just by looking. For levels, the found words are reloaded and filtered by
// levelNumber, so an earlier level gives none.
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
  // Hints are read from the store, not from hintLetters, which may not have been filled yet in
  // this session.
  if (auto stored = SaveLetter::LoadLetterLevel())
    for (const auto& record : *stored)
      if (record && record->levelNumber == level && record->showLetter)
        out.hints.push_back({record->indexItemWord, record->indexItemLetter, record->letter});
  for (const auto& entry : BankEntriesOf(level))
    if (entry && entry->levelNumber == level && entry->additionalWords && entry->additionalWords->isShowWord)
      out.bonus.push_back(spelling::BareLetters(entry->additionalWords->word));
  return out;
}
