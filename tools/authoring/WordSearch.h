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
// questions, in the same order, for every tray the game can have, without
// touching words that cannot match.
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
// The positions in the dictionary of those words, ascending, into `found`
// (cleared first).
void FindMatchingPositionsLiteral(const std::vector<std::u16string>& dictionary, std::u16string_view letters,
                                  std::vector<uint32_t>& found);

// An index over one dictionary, built once, for trays of up to
// kIndexedLength letters. The words such a tray can spell (2 to
// kIndexedLength letters) are grouped by the set of letters they use (a bit
// mask); a query visits only the groups whose set is inside the tray's set
// and then compares letters. The index keeps a copy of those words only.
class DictionaryIndex {
 public:
  // Trays hold 3 to 8 letters.
  static constexpr std::size_t kIndexedLength = 8;

  DictionaryIndex() = default;
  explicit DictionaryIndex(const std::vector<std::u16string>& dictionary);

  // Same result as FindMatchingWordsLiteral on the indexed dictionary. A tray
  // of more than kIndexedLength letters throws std::length_error.
  std::vector<std::u16string> FindMatchingWords(std::u16string_view letters) const;
  // The positions in the dictionary of those words, ascending.
  std::vector<uint32_t> FindMatchingPositions(std::u16string_view letters) const;
  // The same into `found`, which is cleared first (a caller asking for many
  // trays keeps one buffer).
  void FindMatchingPositions(std::u16string_view letters, std::vector<uint32_t>& found) const;

  // A word found: its position in the dictionary and its text, which lives
  // as long as the index.
  struct Match {
    uint32_t position;
    std::u16string_view text;
  };
  // The words as matches into `found` (cleared first), by position.
  void FindMatches(std::u16string_view letters, std::vector<Match>& found) const;

  // The number of words in the indexed dictionary, short or not.
  std::size_t size() const { return size_; }

 private:
  // One letter set and its group.
  struct Slot {
    uint64_t mask = 0;
    uint32_t group = 0;
  };

  uint64_t MaskOf(std::u16string_view text) const;
  const Slot* FindSlot(uint64_t mask) const;
  // Fills `found` with the numbers of the short words that fit, ascending.
  void FindMembers(std::u16string_view letters, std::vector<uint32_t>& found) const;
  std::u16string_view ShortWord(uint32_t k) const {
    return std::u16string_view(chars_).substr(shortStart_[k], shortStart_[k + 1] - shortStart_[k]);
  }

  std::size_t size_ = 0;
  // The short words in dictionary order: word k is chars_[shortStart_[k],
  // shortStart_[k+1]) and stands at shortPosition_[k] in the dictionary.
  std::u16string chars_;
  std::vector<uint32_t> shortStart_;
  std::vector<uint32_t> shortPosition_;
  std::vector<uint8_t> bitOfChar_;  // 65536 entries; 0xFF for characters of no short word
  std::vector<Slot> slots_;         // open addressing, a power of two long
  std::vector<uint8_t> slotTag_;    // per slot: 0 free, else a few bits of the mask's hash
  // Group g is members_[groupStart_[g], groupStart_[g+1]): short word
  // numbers, by length, then position.
  std::vector<uint32_t> groupStart_;
  std::vector<uint32_t> members_;
  std::vector<uint64_t> memberTwice_;  // the letters each member's word holds twice
  std::vector<uint8_t> memberLength_;  // its length, with a flag when it needs the exact test
};

}  // namespace authoring
