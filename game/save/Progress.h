#pragma once
#include <cstdint>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/BoardKey.h"
#include "game/save/DailyRecord.h"
#include "game/save/ProgressJson.h"
#include "game/save/SaveDataLevel.h"

// The player's progress in one place: the coins, the level the player is on
// (and with it the level a start resumes at), the season and the stored
// lists. Every save of the game goes through here, so a progress record is
// built one way only and never moves stored progress back. Plain C++: the
// level controller holds it, the scene builder hands it to whoever pays,
// spends or stores.
class Progress {
 public:
  int32_t coin = 0;
  int32_t levelNumber = 0;
  int32_t seasonGame = 0;
  // The board words found in every level, as stored.
  RecordList<DataWords> foundWords;
  // The extra-word bank and its working copy, as stored (each entry of one
  // pairs with the entry of the other at the same place).
  RecordList<DataAdditionalWord> bankWord;
  RecordList<DataAdditionalWord> tempBankWord;
  // The hint letters of every level, as stored.
  RecordList<DataLetter> hintLetters;
  // The daily puzzle's days won, streak and boards begun.
  DailyRecord daily;
  // Today's day number (days since 1970-01-01 on the local calendar), set
  // by whoever plays a daily board before it reports to the store.
  int64_t today = 0;
  // What the last daily win paid (nothing paid: `paid` false).
  DailyRecord::Payout lastDailyPayout;

  // Reads the stored record; the numbers change only when one comes back
  // (the record itself or its last good copy).
  void Load();
  // Where the record read by Load came from.
  RecordOrigin recordOrigin = RecordOrigin::FirstRun;

  // The store's side of a board in play, one transaction per event. A
  // campaign level's records are kept as they always were (its index as
  // `levelNumber`); a day's under its day number in the daily record, and a
  // day never moves the campaign.
  //
  // A board word found (bare letters); the board's last word stores its
  // win with it: the next level and the level's reward, or the day won and
  // its reward (and the streak's).
  void StoreFoundWord(const BoardKey& key, const std::u16string& word, int32_t foundCount, bool completesBoard,
                      int32_t reward);
  // One hint letter paid for: the price leaves the coins, and the coins and
  // the board's hint letters are stored together.
  void StoreHintLetter(const BoardKey& key, int32_t row, int32_t cell, char16_t letter, int32_t price);
  // A bonus word found: it waits in the bank to be turned into coins (a
  // day's bonus words fill the same bank); the bank entry it marked.
  std::shared_ptr<DataAdditionalWord> StoreBonusWord(const BoardKey& key, const std::u16string& word);
  // The stored progress of a board, for the board being built.
  struct BoardProgress {
    std::vector<std::u16string> found;
    struct Hint {
      int32_t row = 0, cell = 0;
      char16_t letter = 0;
    };
    std::vector<Hint> hints;
    std::vector<std::u16string> bonus;
  };
  BoardProgress StoredBoard(const BoardKey& key);
  // The bank's level number of a day's bonus words: below every campaign
  // level, so a campaign level never takes them for its own.
  static int32_t DayBankLevel(int64_t day);
  // The level a stored record carries now: the level in play, or the next
  // one once the level in play is won and paid.
  int32_t ResumeLevelIndex() const { return wonLevel_ == levelNumber ? levelNumber + 1 : levelNumber; }

  // Coins never pass their largest or smallest count.
  void Pay(int64_t amount);
  void Spend(int64_t amount) { Pay(-amount); }

  // The record of the coins and the level a start resumes at, season 0 (a
  // wheel payout, a bank conversion, the close-game dialog).
  void StoreProgress() const;
  // The same record with the season kept (a hint letter).
  void StoreProgressWithSeason() const;
  // The win of `wonLevel`: its reward is paid and the next level stored
  // with the coins once per won level. With `withFoundWords` the found-word
  // list (which holds the level's last word) is stored in the same
  // transaction, so a quit cannot keep one without the other.
  void StoreWin(int32_t wonLevel, int32_t reward, bool withFoundWords);
  // A found word that is not the level's last: the whole list.
  void StoreFoundWords() const;
  // Reads the stored found-word list when there is one (the level's board is
  // being built). Levels are played forward only, so a finished level's
  // records are never read again: they are left out, and the list stored
  // with each found word holds the level in play alone, however long the
  // player's history.
  void LoadFoundWords();

  // Reads the bank back into both lists (an older build's whole lists are
  // stored a level at a time now, once) and drops what is finished.
  void LoadBank();
  // Drops the bank entries of levels before the one in play, but for found
  // words still waiting to be turned into coins: the others are never looked
  // at again. Entries that pair with nothing are kept.
  void DropFinishedLevelsFromBank();
  // The bank entries of one level, in the bank's order (found through an
  // index kept beside the lists, not by a walk of the whole bank).
  RecordList<DataAdditionalWord> BankEntriesOf(int32_t level);
  // Both lists of the bank, always together and in one transaction: every
  // level whose entries differ from what the store holds.
  void StoreBank();
  // A conversion: the bank and the coins it paid, in one transaction.
  void StoreBankWithProgress();

 private:
  DataLevelModel Record(int32_t levelIndex, int32_t season) const;
  using Values = std::vector<std::pair<std::string, std::string>>;
  // Adds the values that bring the stored bank to the lists held here:
  // with `levels` only those levels (and the list of levels, when one is
  // new or one has gone), else every level that differs.
  void AddBankValues(Values& out, const std::vector<int32_t>* levels);
  // Where each level's entries are in the lists, rebuilt when the lists
  // changed length (entries added or dropped).
  const std::vector<size_t>& BankPlaces(int32_t level);
  void IndexBank();
  // The bank as the store holds it: its levels in order and each level's
  // text.
  std::vector<int32_t> storedBankLevels_;
  std::unordered_map<int32_t, std::string> storedBankTexts_;
  std::unordered_map<int32_t, std::vector<size_t>> bankPlaces_;
  std::vector<int32_t> bankOrder_;
  size_t indexedSize_ = SIZE_MAX;
  // Levels may have left the bank since the list of levels was stored.
  bool bankLevelsShrank_ = false;
  // The level whose win has been paid and stored (-1: none in this run).
  int32_t wonLevel_ = -1;
  bool hintLettersRead_ = false;
};
