#pragma once
// Finding the dictionary words that can be spelled from a tray of letters.
//
// The rule is multiset inclusion: a word matches when every character of it
// occurs in the letters at least as often as in the word, compared exactly
// (no folding), and its length is between 2 and the number of letters. The
// result keeps the dictionary's order, repeats included.
//
// The literal functions below walk the whole dictionary and count characters
// word by word. They are the reference: DictionaryIndex answers the same
// questions, in the same order, without touching words that cannot match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// Every character of `word` occurs in `letters` at least as often. An empty
// word is valid.
bool IsWordValidLiteral(std::u16string_view word, std::u16string_view letters);

std::vector<std::u16string> FindMatchingWordsLiteral(
    const std::vector<std::u16string>& dictionary, std::u16string_view letters);

// An index over one dictionary, built once. Words are grouped by the set of
// letters they use (a bit mask); a query visits only the groups whose set is
// inside the tray's set and then compares sorted letters.
class DictionaryIndex {
 public:
  DictionaryIndex() = default;
  explicit DictionaryIndex(const std::vector<std::u16string>& dictionary);

  // Same result as FindMatchingWordsLiteral on the indexed dictionary.
  std::vector<std::u16string> FindMatchingWords(std::u16string_view letters) const;
  // The positions in the dictionary of those words, ascending.
  std::vector<uint32_t> FindMatchingPositions(std::u16string_view letters) const;

  // True when the index was built from a list with exactly these words.
  bool IsBuiltFrom(const std::vector<std::u16string>& dictionary) const;

  std::size_t size() const { return start_.empty() ? 0 : start_.size() - 1; }
  std::u16string_view word(std::size_t i) const {
    return std::u16string_view(chars_).substr(start_[i], start_[i + 1] - start_[i]);
  }

 private:
  uint64_t MaskOf(std::u16string_view text) const;
  uint32_t FindGroup(uint64_t mask) const;

  // Every word's text, one after the other; word i is chars_[start_[i], start_[i+1]).
  std::u16string chars_;
  std::vector<uint32_t> start_;
  std::vector<uint8_t> bitOfChar_;  // 65536 entries; 0xFF for unused characters
  // Words grouped by letter set: group g holds members_[groupStart_[g],
  // groupStart_[g+1]), positions ascending. An open-addressing table maps a
  // mask to its group.
  std::vector<uint32_t> groupStart_;
  std::vector<uint32_t> members_;
  std::vector<uint8_t> groupMinLength_;
  std::vector<uint64_t> slotMask_;
  std::vector<uint32_t> slotGroup_;  // kNoGroup when the slot is free
};

}  // namespace authoring
