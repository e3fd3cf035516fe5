#pragma once
// The stored texts of the progress records: compact JSON, members in field
// order, text written as its characters. In the lists an empty text or an
// absent record is written as null, as the store has always held them.
//
// Readers take what an older or newer build may have written: a missing
// member keeps its default, an unknown member is ignored. A text that is not
// JSON, or a member of the wrong kind, throws ProgressJsonError.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/DataAdditionalWord.h"
#include "game/save/AdditionalWord.h"
#include "game/save/DataLetter.h"
#include "game/save/DataLevelModel.h"
#include "game/save/DataWords.h"

class ProgressJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

std::string ToJson(const DataLevelModel& model);
std::string ToJson(const AdditionalWord& counter);
std::string ToJson(const RecordList<DataWords>& list);
std::string ToJson(const RecordList<DataLetter>& list);
std::string ToJson(const RecordList<DataAdditionalWord>& list);

// Each returns nothing for JSON null (the value of an absent record).
std::shared_ptr<DataLevelModel> DataLevelModelFromJson(const std::string& text);
std::shared_ptr<AdditionalWord> AdditionalWordFromJson(const std::string& text);
std::optional<RecordList<DataWords>> DataWordsListFromJson(const std::string& text);
std::optional<RecordList<DataLetter>> DataLetterListFromJson(const std::string& text);
std::optional<RecordList<DataAdditionalWord>> DataAdditionalWordListFromJson(const std::string& text);

// One level's entries of the bank and of its working copy, as the bank is
// stored a level at a time: {"bank":[...],"temp":[...]}, each list as the
// whole lists are written; an absent or null list is empty.
struct BankLevelLists {
  RecordList<DataAdditionalWord> bank, temp;
};
BankLevelLists BankLevelFromJson(const std::string& text);
