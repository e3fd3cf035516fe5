#pragma once
// Deep copy of record graphs. Every record, list and text of the result is
// new; a record reached twice inside the source is copied once and stays
// shared inside the copy, so a bank entry that holds the very Word of a
// level keeps doing so in the copy.
//
// A record type takes part by providing
//   void CopyFields(const T& from, T& to, GraphCopier& copier);
// found by argument-dependent lookup. A type without one (DataBankWord) is
// not copyable and fails to compile.
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/data/InformtionWordsGame.h"

class GraphCopier {
 public:
  template <class T>
  std::shared_ptr<T> Copy(const std::shared_ptr<T>& from) {
    if (!from) return nullptr;
    const auto key = std::make_pair(static_cast<const void*>(from.get()), std::type_index(typeid(T)));
    if (auto it = seen_.find(key); it != seen_.end()) return std::static_pointer_cast<T>(it->second);
    auto to = std::make_shared<T>();
    seen_.emplace(key, to);
    CopyFields(*from, *to, *this);
    return to;
  }

  template <class T>
  std::vector<std::shared_ptr<T>> Copy(const std::vector<std::shared_ptr<T>>& from) {
    std::vector<std::shared_ptr<T>> to;
    to.reserve(from.size());
    for (const auto& item : from) to.push_back(Copy(item));
    return to;
  }

 private:
  std::map<std::pair<const void*, std::type_index>, std::shared_ptr<void>> seen_;
};

void CopyFields(const Word& from, Word& to, GraphCopier& copier);
void CopyFields(const DataLevel& from, DataLevel& to, GraphCopier& copier);
void CopyFields(const LetterData& from, LetterData& to, GraphCopier& copier);
void CopyFields(const DataArrangementOfWordsInTheGameTable& from, DataArrangementOfWordsInTheGameTable& to,
                GraphCopier& copier);
void CopyFields(const DataSeason& from, DataSeason& to, GraphCopier& copier);
void CopyFields(const DataAdditionalWord& from, DataAdditionalWord& to, GraphCopier& copier);

// One whole graph: a record (empty stays empty) or a list of records.
template <class T>
std::shared_ptr<T> DeepCopyGraph(const std::shared_ptr<T>& item) {
  GraphCopier copier;
  return copier.Copy(item);
}

template <class T>
std::vector<std::shared_ptr<T>> DeepCopyGraph(const std::vector<std::shared_ptr<T>>& item) {
  GraphCopier copier;
  return copier.Copy(item);
}
