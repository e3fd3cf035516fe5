#include "tools/authoring/WordSearch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace authoring {
namespace {
constexpr uint8_t kNoBit = 0xFF;
// Set in a member's length when the two masks cannot decide for it.
constexpr uint8_t kExactTest = 0x80;
// How many words ahead the build asks for memory it is about to read.
constexpr std::size_t kAhead = 16;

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

// Sorts numbers below `limit`. A query finds a hundred or two: a few
// counting passes of eight bits beat comparisons on them.
void SortNumbers(std::vector<uint32_t>& numbers, std::size_t limit) {
  if (numbers.size() < 48) {
    std::sort(numbers.begin(), numbers.end());
    return;
  }
  thread_local std::vector<uint32_t> other;
  other.resize(numbers.size());
  for (unsigned shift = 0; shift < 32 && (limit - 1) >> shift != 0; shift += 8) {
    uint32_t start[257] = {};
    for (uint32_t n : numbers) ++start[((n >> shift) & 0xFF) + 1];
    for (int d = 1; d < 257; ++d) start[d] += start[d - 1];
    for (uint32_t n : numbers) other[start[(n >> shift) & 0xFF]++] = n;
    numbers.swap(other);
  }
}

// A slot's tag: the top bits of its hash, never 0 (a free slot).
uint8_t TagOf(uint64_t hash) { return static_cast<uint8_t>((hash >> 56) | 1); }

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

void FindMatchingPositionsLiteral(const std::vector<std::u16string>& dictionary, std::u16string_view letters,
                                  std::vector<uint32_t>& found) {
  found.clear();
  for (std::size_t pos = 0; pos < dictionary.size(); ++pos) {
    const auto& word = dictionary[pos];
    if (IsWordValidLiteral(word, letters) && word.size() >= 2 && word.size() <= letters.size())
      found.push_back(static_cast<uint32_t>(pos));
  }
}

DictionaryIndex::DictionaryIndex(const std::vector<std::u16string>& dictionary)
    : size_(dictionary.size()), bitOfChar_(65536, kNoBit) {
  if (size_ >= UINT32_MAX) throw std::length_error("the dictionary is too large to index");
  // The short words with their texts, and for each its letter set, the
  // letters it holds twice, and whether it needs the exact test: a letter
  // three times or more, or one on the shared bit, is more than the two masks
  // can tell. Characters get bits in order of first sight while there are
  // bits for all of them; the order does not matter then.
  std::vector<uint64_t> maskOfWord, twiceOfWord;
  std::vector<uint8_t> lengthOfWord;
  uint8_t nextBit = 0;
  bool tooMany = false;
  // A block at a time, so that the strings picked are still in the cache when
  // their texts are copied. They are picked without a branch: lengths are
  // mixed all through the list and a branch on them would be mispredicted
  // half the time.
  constexpr std::size_t kBlock = 1024;
  uint32_t picked[kBlock + 1];
  for (std::size_t block = 0; block < size_; block += kBlock) {
    const std::size_t blockEnd = std::min(size_, block + kBlock);
    std::size_t m = 0;
    for (std::size_t pos = block; pos < blockEnd; ++pos) {
      picked[m] = static_cast<uint32_t>(pos);
      m += dictionary[pos].size() - 2 <= kIndexedLength - 2;  // 2 ≤ length ≤ kIndexedLength
    }
    for (std::size_t j = 0; j < m; ++j) {
      // The texts that do not fit in their string lie far apart on the heap.
      if (j + kAhead < m) __builtin_prefetch(dictionary[picked[j + kAhead]].data());
      const std::u16string& w = dictionary[picked[j]];
      shortPosition_.push_back(picked[j]);
      shortStart_.push_back(static_cast<uint32_t>(chars_.size()));
      chars_ += w;
      uint64_t once = 0, twice = 0;
      bool exact = false;
      for (char16_t c : w) {
        uint8_t b = bitOfChar_[c];
        if (b == kNoBit) [[unlikely]] {
          if (nextBit < 63) {
            b = bitOfChar_[c] = nextBit++;
          } else {
            tooMany = true;  // the masks are made again below
            b = 63;
          }
        }
        const uint64_t bit = uint64_t{1} << b;
        exact |= b == 63 || (twice & bit) != 0;
        twice |= once & bit;
        once |= bit;
      }
      lengthOfWord.push_back(static_cast<uint8_t>(w.size() | (exact ? kExactTest : 0)));
      maskOfWord.push_back(once);
      twiceOfWord.push_back(twice);
    }
  }
  const std::size_t count = shortPosition_.size();
  shortStart_.push_back(static_cast<uint32_t>(chars_.size()));

  if (tooMany) {
    // More characters than bits: the 63 most frequent get a bit each and the
    // rare rest share the last one, which only lets a few more words reach
    // the exact test.
    std::vector<uint32_t> frequency(65536, 0);
    for (char16_t c : chars_) ++frequency[c];
    std::vector<char16_t> used;
    for (uint32_t c = 0; c < 65536; ++c)
      if (frequency[c]) used.push_back(static_cast<char16_t>(c));
    std::stable_sort(used.begin(), used.end(),
                     [&](char16_t a, char16_t b) { return frequency[a] > frequency[b]; });
    for (std::size_t i = 0; i < used.size(); ++i)
      bitOfChar_[used[i]] = static_cast<uint8_t>(std::min<std::size_t>(i, 63));
    for (uint32_t k = 0; k < count; ++k) {
      uint64_t once = 0, twice = 0;
      bool exact = false;
      for (char16_t c : ShortWord(k)) {
        const uint8_t b = bitOfChar_[c];
        const uint64_t bit = uint64_t{1} << b;
        exact |= b == 63 || (twice & bit) != 0;
        twice |= once & bit;
        once |= bit;
      }
      maskOfWord[k] = once;
      twiceOfWord[k] = twice;
      lengthOfWord[k] = static_cast<uint8_t>((lengthOfWord[k] & ~kExactTest) | (exact ? kExactTest : 0));
    }
  }

  // Group them by mask; the table doubles before it is half full.
  std::size_t capacity = 16;
  while (capacity < count) capacity *= 2;
  slots_.assign(capacity, Slot{});
  slotTag_.assign(capacity, 0);
  std::vector<uint32_t> groupOfWord(count);
  std::vector<uint32_t> groupSize;
  for (std::size_t k = 0; k < count; ++k) {
    // The table is larger than the nearest caches: its slots are asked for early.
    if (k + kAhead < count) __builtin_prefetch(&slotTag_[Mix(maskOfWord[k + kAhead]) & (capacity - 1)]);
    const uint64_t mask = maskOfWord[k];
    const uint64_t hash = Mix(mask);
    std::size_t i = hash & (capacity - 1);
    while (slotTag_[i] != 0 && slots_[i].mask != mask) i = (i + 1) & (capacity - 1);
    if (slotTag_[i] == 0) {
      slots_[i] = {mask, static_cast<uint32_t>(groupSize.size())};
      slotTag_[i] = TagOf(hash);
      groupSize.push_back(0);
      if (2 * groupSize.size() > capacity) {
        capacity *= 2;
        std::vector<Slot> bigger(capacity);
        std::vector<uint8_t> biggerTag(capacity, 0);
        for (std::size_t old = 0; old < slots_.size(); ++old) {
          if (slotTag_[old] == 0) continue;
          std::size_t at = Mix(slots_[old].mask) & (capacity - 1);
          while (biggerTag[at] != 0) at = (at + 1) & (capacity - 1);
          bigger[at] = slots_[old];
          biggerTag[at] = slotTag_[old];
        }
        slots_.swap(bigger);
        slotTag_.swap(biggerTag);
        i = hash & (capacity - 1);
        while (slots_[i].mask != mask) i = (i + 1) & (capacity - 1);
      }
    }
    groupOfWord[k] = slots_[i].group;
    ++groupSize[slots_[i].group];
  }
  groupStart_.assign(groupSize.size() + 1, 0);
  for (std::size_t g = 0; g < groupSize.size(); ++g) groupStart_[g + 1] = groupStart_[g] + groupSize[g];

  // Filled in order of length, then position: inside a group shorter words
  // come first, so a query stops at its tray's length.
  std::vector<uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
  members_.resize(count);
  memberTwice_.resize(count);
  memberLength_.resize(count);
  std::vector<uint32_t> lengthStart(kIndexedLength + 2, 0);
  for (uint8_t l : lengthOfWord) ++lengthStart[(l & ~kExactTest) + 1];
  for (std::size_t i = 1; i < lengthStart.size(); ++i) lengthStart[i] += lengthStart[i - 1];
  std::vector<uint32_t> byLength(count);
  for (uint32_t k = 0; k < count; ++k) byLength[lengthStart[lengthOfWord[k] & ~kExactTest]++] = k;
  for (uint32_t k : byLength) {
    const uint32_t at = fill[groupOfWord[k]]++;
    members_[at] = k;
    memberTwice_[at] = twiceOfWord[k];
    memberLength_[at] = lengthOfWord[k];
  }
}

uint64_t DictionaryIndex::MaskOf(std::u16string_view text) const {
  uint64_t mask = 0;
  for (char16_t c : text) {
    uint8_t bit = bitOfChar_[c];
    if (bit != kNoBit) mask |= uint64_t{1} << bit;
  }
  return mask;
}

const DictionaryIndex::Slot* DictionaryIndex::FindSlot(uint64_t mask) const {
  if (slots_.empty() || mask == 0) return nullptr;
  const std::size_t wrap = slots_.size() - 1;
  const uint64_t hash = Mix(mask);
  const uint8_t tag = TagOf(hash);
  // Most subsets of a tray are no group: the tags, small enough to stay in
  // the cache, turn them away without touching the slots.
  for (std::size_t slot = hash & wrap; slotTag_[slot] != 0; slot = (slot + 1) & wrap)
    if (slotTag_[slot] == tag && slots_[slot].mask == mask) return &slots_[slot];
  return nullptr;
}

void DictionaryIndex::FindMembers(std::u16string_view letters, std::vector<uint32_t>& found) const {
  found.clear();
  if (letters.size() > kIndexedLength)
    throw std::length_error("a tray of " + std::to_string(letters.size()) + " letters is longer than the " +
                            std::to_string(kIndexedLength) + " the dictionary index serves");
  if (letters.size() < 2 || slots_.empty()) return;
  const TrayCounts tray(letters, bitOfChar_);
  const uint64_t trayMask = MaskOf(letters);
  const std::size_t maxLength = letters.size();
  uint64_t trayTwice = 0;
  for (int b = 0; b < 63; ++b)
    if (tray.countOfBit[b] >= 2) trayTwice |= uint64_t{1} << b;
  // Every non-empty subset of the tray's set: at most 2^8 of them. A member's
  // set is the subset, so the tray holds each of its letters once; it fits
  // when the tray also holds twice what it needs twice.
  for (uint64_t sub = trayMask; sub != 0; sub = (sub - 1) & trayMask) {
    const Slot* slot = FindSlot(sub);
    if (!slot) continue;
    const uint32_t end = groupStart_[slot->group + 1];
    for (uint32_t i = groupStart_[slot->group]; i < end; ++i) {
      const uint8_t length = memberLength_[i];
      if ((length & ~kExactTest) > maxLength) break;  // members run by length
      if ((memberTwice_[i] & ~trayTwice) != 0) continue;
      if ((length & kExactTest) && !tray.Holds(ShortWord(members_[i]), bitOfChar_)) continue;
      found.push_back(members_[i]);
    }
  }
  SortNumbers(found, shortPosition_.size());
}

void DictionaryIndex::FindMatchingPositions(std::u16string_view letters, std::vector<uint32_t>& found) const {
  FindMembers(letters, found);
  for (uint32_t& k : found) k = shortPosition_[k];
}

void DictionaryIndex::FindMatches(std::u16string_view letters, std::vector<Match>& found) const {
  thread_local std::vector<uint32_t> members;
  FindMembers(letters, members);
  found.clear();
  for (uint32_t k : members) found.push_back({shortPosition_[k], ShortWord(k)});
}

std::vector<uint32_t> DictionaryIndex::FindMatchingPositions(std::u16string_view letters) const {
  std::vector<uint32_t> found;
  FindMatchingPositions(letters, found);
  return found;
}

std::vector<std::u16string> DictionaryIndex::FindMatchingWords(std::u16string_view letters) const {
  std::vector<uint32_t> found;
  FindMembers(letters, found);
  std::vector<std::u16string> result;
  result.reserve(found.size());
  for (uint32_t k : found) result.emplace_back(ShortWord(k));
  return result;
}

}  // namespace authoring
