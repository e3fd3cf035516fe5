#include "tools/authoring/WordSearch.h"

#include <algorithm>
#include <bit>

namespace authoring {
namespace {
constexpr uint8_t kNoBit = 0xFF;
constexpr uint32_t kNoGroup = 0xFFFFFFFF;
// Subsets of a tray's letter set are enumerated when it spans at most this
// many bits; wider queries scan every word with the mask test instead.
constexpr int kMaxEnumeratedBits = 14;

// Each distinct character of a text with its count, in order of first
// occurrence. Short texts (every word and tray) are counted without touching
// the heap.
class Counts {
 public:
  explicit Counts(std::u16string_view text) {
    for (char16_t c : text) {
      std::size_t k = Find(c);
      if (k == size_) Push(c);
      ++count_[k];
    }
  }
  Counts(const Counts&) = delete;
  Counts& operator=(const Counts&) = delete;
  std::size_t size() const { return size_; }
  char16_t charAt(std::size_t k) const { return chars_[k]; }
  int countAt(std::size_t k) const { return count_[k]; }
  std::size_t Find(char16_t c) const {
    std::size_t k = 0;
    while (k < size_ && chars_[k] != c) ++k;
    return k;
  }

 private:
  void Push(char16_t c) {
    if (size_ == kInline) {
      spillChars_.assign(chars_, chars_ + size_);
      spillCount_.assign(count_, count_ + size_);
    }
    if (size_ >= kInline) {
      spillChars_.push_back(c);
      spillCount_.push_back(0);
      chars_ = spillChars_.data();
      count_ = spillCount_.data();
    } else {
      chars_[size_] = c;
      count_[size_] = 0;
    }
    ++size_;
  }
  static constexpr std::size_t kInline = 32;
  char16_t inlineChars_[kInline];
  int inlineCount_[kInline];
  char16_t* chars_ = inlineChars_;
  int* count_ = inlineCount_;
  std::size_t size_ = 0;
  std::vector<char16_t> spillChars_;
  std::vector<int> spillCount_;
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// The tray's letters counted for the exact test: by bit for the characters
// that own a bit, by a walk over the letters for the rare ones that share.
struct TrayCounts {
  std::u16string_view letters;
  uint8_t countOfBit[64] = {};
  TrayCounts(std::u16string_view l, const std::vector<uint8_t>& bitOfChar) : letters(l) {
    for (char16_t c : letters) {
      uint8_t b = bitOfChar[c];
      if (b < 63 && countOfBit[b] < 0xFF) ++countOfBit[b];
    }
  }
  // Every character of `word` is in the tray at least as often.
  bool Holds(std::u16string_view word, const std::vector<uint8_t>& bitOfChar) const {
    uint8_t used[64] = {};
    for (std::size_t i = 0; i < word.size(); ++i) {
      char16_t c = word[i];
      uint8_t b = bitOfChar[c];
      if (b < 63) {
        if (++used[b] > countOfBit[b]) return false;
      } else if (word.find(c) == i) {  // a shared bit: count this character exactly, once
        auto inWord = std::count(word.begin(), word.end(), c);
        auto inTray = std::count(letters.begin(), letters.end(), c);
        if (inWord > inTray) return false;
      }
    }
    return true;
  }
};
}  // namespace

bool IsWordValidLiteral(std::u16string_view word, std::u16string_view letters) {
  const Counts wordCounts(word);
  const Counts letterCounts(letters);
  for (std::size_t k = 0; k < wordCounts.size(); ++k) {
    std::size_t j = letterCounts.Find(wordCounts.charAt(k));
    if (j == letterCounts.size() || letterCounts.countAt(j) < wordCounts.countAt(k)) return false;
  }
  return true;
}

std::vector<std::u16string> FindMatchingWordsLiteral(
    const std::vector<std::u16string>& dictionary, std::u16string_view letters) {
  std::vector<std::u16string> result;
  for (const auto& word : dictionary) {
    if (IsWordValidLiteral(word, letters) && word.size() >= 2 &&
        word.size() <= letters.size())
      result.push_back(word);
  }
  return result;
}

DictionaryIndex::DictionaryIndex(const std::vector<std::u16string>& dictionary)
    : bitOfChar_(65536, kNoBit) {
  std::size_t total = 0;
  for (const auto& w : dictionary) total += w.size();
  chars_.reserve(total);
  start_.reserve(dictionary.size() + 1);
  std::vector<uint32_t> frequency(65536, 0);
  for (const auto& w : dictionary) {
    start_.push_back(static_cast<uint32_t>(chars_.size()));
    chars_ += w;
    for (char16_t c : w) ++frequency[c];
  }
  start_.push_back(static_cast<uint32_t>(chars_.size()));

  // The 63 most frequent characters get a bit each; the rare rest share the
  // last one. A shared bit only lets a few more words reach the exact test.
  std::vector<char16_t> used;
  for (uint32_t c = 0; c < 65536; ++c)
    if (frequency[c]) used.push_back(static_cast<char16_t>(c));
  std::stable_sort(used.begin(), used.end(),
                   [&](char16_t a, char16_t b) { return frequency[a] > frequency[b]; });
  for (std::size_t i = 0; i < used.size(); ++i)
    bitOfChar_[used[i]] = static_cast<uint8_t>(std::min<std::size_t>(i, 63));

  const std::size_t n = size();
  std::size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  slotMask_.assign(capacity, 0);
  slotGroup_.assign(capacity, kNoGroup);
  std::vector<uint32_t> groupOfWord(n);
  std::vector<uint32_t> groupSize;
  for (uint32_t pos = 0; pos < n; ++pos) {
    uint64_t mask = MaskOf(word(pos));
    std::size_t slot = Mix(mask) & (capacity - 1);
    while (slotGroup_[slot] != kNoGroup && slotMask_[slot] != mask) slot = (slot + 1) & (capacity - 1);
    if (slotGroup_[slot] == kNoGroup) {
      slotMask_[slot] = mask;
      slotGroup_[slot] = static_cast<uint32_t>(groupSize.size());
      groupSize.push_back(0);
      groupMinLength_.push_back(0xFF);
    }
    uint32_t g = slotGroup_[slot];
    groupOfWord[pos] = g;
    ++groupSize[g];
    auto len = static_cast<uint8_t>(std::min<std::size_t>(word(pos).size(), 0xFF));
    groupMinLength_[g] = std::min(groupMinLength_[g], len);
  }
  groupStart_.assign(groupSize.size() + 1, 0);
  for (std::size_t g = 0; g < groupSize.size(); ++g) groupStart_[g + 1] = groupStart_[g] + groupSize[g];
  std::vector<uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
  members_.resize(n);
  // Filled in order of length, then position: inside a group shorter words
  // come first, so a query stops at its tray's length.
  std::vector<uint32_t> lengthStart(257, 0);
  for (uint32_t pos = 0; pos < n; ++pos) ++lengthStart[std::min<std::size_t>(word(pos).size(), 255) + 1];
  for (std::size_t k = 1; k < lengthStart.size(); ++k) lengthStart[k] += lengthStart[k - 1];
  std::vector<uint32_t> byLength(n);
  for (uint32_t pos = 0; pos < n; ++pos) byLength[lengthStart[std::min<std::size_t>(word(pos).size(), 255)]++] = pos;
  for (uint32_t pos : byLength) members_[fill[groupOfWord[pos]]++] = pos;
}

uint64_t DictionaryIndex::MaskOf(std::u16string_view text) const {
  uint64_t mask = 0;
  for (char16_t c : text) {
    uint8_t bit = bitOfChar_[c];
    if (bit != kNoBit) mask |= uint64_t{1} << bit;
  }
  return mask;
}

uint32_t DictionaryIndex::FindGroup(uint64_t mask) const {
  if (slotMask_.empty()) return kNoGroup;
  const std::size_t capacityMask = slotMask_.size() - 1;
  std::size_t slot = Mix(mask) & capacityMask;
  while (slotGroup_[slot] != kNoGroup) {
    if (slotMask_[slot] == mask) return slotGroup_[slot];
    slot = (slot + 1) & capacityMask;
  }
  return kNoGroup;
}

std::vector<uint32_t> DictionaryIndex::FindMatchingPositions(std::u16string_view letters) const {
  std::vector<uint32_t> found;
  if (size() == 0 || letters.size() < 2) return found;
  const TrayCounts tray(letters, bitOfChar_);
  const uint64_t trayMask = MaskOf(letters);
  const std::size_t maxLength = letters.size();
  auto accept = [&](uint32_t pos) {
    std::u16string_view w = word(pos);
    if (w.size() >= 2 && w.size() <= maxLength && tray.Holds(w, bitOfChar_)) found.push_back(pos);
  };

  if (std::popcount(trayMask) <= kMaxEnumeratedBits) {
    // Every subset of the tray's set, the empty one included (it holds only
    // the empty word, which the length test drops).
    uint64_t sub = trayMask;
    while (true) {
      uint32_t g = FindGroup(sub);
      if (g != kNoGroup && groupMinLength_[g] <= maxLength)
        for (uint32_t k = groupStart_[g]; k < groupStart_[g + 1]; ++k) {
          if (word(members_[k]).size() > maxLength) break;  // members run by length
          accept(members_[k]);
        }
      if (sub == 0) break;
      sub = (sub - 1) & trayMask;
    }
    std::sort(found.begin(), found.end());
  } else {
    for (uint32_t pos = 0; pos < size(); ++pos)
      if ((MaskOf(word(pos)) & ~trayMask) == 0) accept(pos);
  }
  return found;
}

std::vector<std::u16string> DictionaryIndex::FindMatchingWords(std::u16string_view letters) const {
  std::vector<std::u16string> result;
  for (uint32_t pos : FindMatchingPositions(letters)) result.emplace_back(word(pos));
  return result;
}

bool DictionaryIndex::IsBuiltFrom(const std::vector<std::u16string>& dictionary) const {
  if (dictionary.size() != size()) return false;
  for (std::size_t i = 0; i < dictionary.size(); ++i)
    if (dictionary[i] != word(i)) return false;
  return true;
}

}  // namespace authoring
