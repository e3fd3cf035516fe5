#include "tools/authoring/CrosswordBuilder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/crossword/ContorllerCrossWords.h"

namespace authoring {
namespace {

constexpr int kRows = ContorllerCrossWords::kRows;
constexpr int kCols = ContorllerCrossWords::kColumns;
constexpr int kCells = ContorllerCrossWords::kCells;
// A clue is shown in at most two lines of its column on the page.
constexpr size_t kMaxClue = 44;
// Steps of the search per crossword before the best layout so far is taken:
// a bound for a block whose words leave too many ways to try (the shipped
// ones are all laid in a few milliseconds, far within it).
constexpr long kSearchBudget = 400000;

// Letters a crossword word may hold: the Persian alphabet with hamza on yeh
// and the lone hamza (مسئله, جزء).
constexpr std::u16string_view kLetters = u"آابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیئء";

// What parts a clue into words: spaces, the half-space and punctuation.
constexpr std::u16string_view kClueSeparators = u" \t\u200c.,:;!?()«»\"'،؛؟-";

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string Quoted(const std::u16string& w) {
  std::string out(1, '"');
  out += engine::ToUtf8(w);
  out += '"';
  return out;
}

std::string LetterProblem(const std::u16string& word) {
  for (char16_t c : word) {
    if (kLetters.find(c) != std::u16string_view::npos) continue;
    if (c == u'ك') return "holds the Arabic letter ك: write ک";
    if (c == u'ي' || c == u'ى') return "holds the Arabic letter ي: write ی";
    return "holds " + Quoted(std::u16string(1, c)) + ", which is not a Persian letter a key types";
  }
  return {};
}

// The search lays words on a board large enough for any layout that fits
// the grid around the first word wherever it ends up; the frame of what is
// laid must stay within the grid's size, and the layout is moved into the
// grid at the end.
constexpr int kBoardCols = 2 * kCols - 1;
constexpr int kBoardRows = 2 * kRows - 1;
constexpr int kBoardCells = kBoardCols * kBoardRows;

struct Board {
  std::array<char16_t, kBoardCells> letter{};
  std::array<uint8_t, kBoardCells> dirs{};  // 1 across, 2 down
  char16_t At(int r, int c) const {
    return r < 0 || c < 0 || r >= kBoardRows || c >= kBoardCols ? 0 : letter[static_cast<size_t>(r * kBoardCols + c)];
  }
};

constexpr uint8_t Bit(bool across) { return across ? 1 : 2; }

struct Placement {
  int row = 0, col = 0;  // of the first letter; across runs towards higher columns
  bool across = true;
  int Row(int k) const { return across ? row : row + k; }
  int Col(int k) const { return across ? col + k : col; }
};

struct Frame {
  int top = kBoardRows, bottom = -1, right = kBoardCols, left = -1;
  void Add(const Placement& p, int n) {
    top = std::min(top, p.row);
    right = std::min(right, p.col);
    bottom = std::max(bottom, p.Row(n - 1));
    left = std::max(left, p.Col(n - 1));
  }
  bool FitsGrid() const { return bottom - top < kRows && left - right < kCols; }
  int Area() const { return (bottom - top + 1) * (left - right + 1); }
};

// Whether the word can be laid there; `crossings` gets the cells it shares
// with words already laid.
bool Fits(const Board& b, const std::u16string& w, const Placement& p, int& crossings) {
  const int n = static_cast<int>(w.size());
  if (p.row < 0 || p.col < 0 || p.Row(n - 1) >= kBoardRows || p.Col(n - 1) >= kBoardCols) return false;
  // Nothing right before or right after it along its line.
  if (b.At(p.Row(-1), p.Col(-1)) || b.At(p.Row(n), p.Col(n))) return false;
  crossings = 0;
  for (int k = 0; k < n; ++k) {
    const int r = p.Row(k), c = p.Col(k);
    const size_t cell = static_cast<size_t>(r * kBoardCols + c);
    if (b.letter[cell]) {
      if (b.letter[cell] != w[static_cast<size_t>(k)] || (b.dirs[cell] & Bit(p.across))) return false;
      ++crossings;
      continue;
    }
    // A cell of its own touches no other word from the side.
    if (p.across ? (b.At(r - 1, c) || b.At(r + 1, c)) : (b.At(r, c - 1) || b.At(r, c + 1))) return false;
  }
  return crossings < n;
}

class Search {
 public:
  explicit Search(const std::vector<std::u16string>& words) : words_(words) {}

  void Run() {
    // The first word in the board's middle, across and then down: every
    // layout that fits the grid is one of these moved.
    for (bool across : {true, false}) {
      const Placement first{kRows - 1, kCols - 1, across};
      Frame frame;
      frame.Add(first, static_cast<int>(words_[0].size()));
      if (!frame.FitsGrid()) continue;
      Place(0, first, 0, frame);
    }
  }

  bool found() const { return !best_.empty(); }
  const std::vector<Placement>& best() const { return best_; }
  const Frame& bestFrame() const { return bestFrame_; }
  size_t deepest() const { return deepest_; }
  bool exhausted() const { return nodes_ > kSearchBudget; }

 private:
  void Place(size_t i, const Placement& p, int crossings, const Frame& frame) {
    std::vector<size_t> added;
    const std::u16string& w = words_[i];
    const int n = static_cast<int>(w.size());
    for (int k = 0; k < n; ++k) {
      const size_t cell = static_cast<size_t>(p.Row(k) * kBoardCols + p.Col(k));
      if (!board_.letter[cell]) {
        board_.letter[cell] = w[static_cast<size_t>(k)];
        added.push_back(cell);
      }
      board_.dirs[cell] |= Bit(p.across);
    }
    current_.push_back(p);
    Go(i + 1, crossings, frame);
    current_.pop_back();
    for (int k = 0; k < n; ++k)
      board_.dirs[static_cast<size_t>(p.Row(k) * kBoardCols + p.Col(k))] &= static_cast<uint8_t>(~Bit(p.across));
    for (size_t cell : added) board_.letter[cell] = 0;
  }

  void Go(size_t i, int crossings, const Frame& frame) {
    if (++nodes_ > kSearchBudget) return;
    if (i == words_.size()) {
      // More crossings first, then the tighter frame; the first found wins a tie.
      const long score = static_cast<long>(crossings) * 1000 - frame.Area();
      if (best_.empty() || score > bestScore_) {
        bestScore_ = score;
        best_ = current_;
        bestFrame_ = frame;
      }
      return;
    }
    deepest_ = std::max(deepest_, i);
    const int n = static_cast<int>(words_[i].size());
    for (int r = 0; r < kBoardRows; ++r)
      for (int c = 0; c < kBoardCols; ++c)
        for (bool across : {true, false}) {
          const Placement p{r, c, across};
          int x = 0;
          // Each word after the first crosses one laid before it.
          if (!Fits(board_, words_[i], p, x) || x == 0) continue;
          Frame grown = frame;
          grown.Add(p, n);
          if (!grown.FitsGrid()) continue;
          Place(i, p, crossings + x, grown);
          if (nodes_ > kSearchBudget) return;
        }
  }

  const std::vector<std::u16string>& words_;
  Board board_;
  std::vector<Placement> current_, best_;
  Frame bestFrame_;
  long bestScore_ = LONG_MIN;
  long nodes_ = 0;
  size_t deepest_ = 0;
};

}  // namespace

std::vector<CrosswordBlock> ParseCrosswordSource(std::string_view text, const std::string& sourceName) {
  std::vector<CrosswordBlock> blocks;
  bool inBlock = false;
  int number = 0;
  auto fail = [&](int line, const std::string& what) {
    throw std::runtime_error(sourceName + ":" + std::to_string(line) + ": " + what);
  };
  while (true) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    ++number;
    const std::string_view line = Trimmed(raw);
    if (line.empty()) {
      inBlock = false;
    } else if (line.front() != '#') {
      const size_t bar = line.find('|');
      if (bar == std::string_view::npos) fail(number, "expected \"word | clue\"");
      CrosswordEntry entry;
      entry.word = engine::FromUtf8(Trimmed(line.substr(0, bar)));
      entry.clue = engine::FromUtf8(Trimmed(line.substr(bar + 1)));
      entry.line = number;
      if (entry.word.empty()) fail(number, "the word is missing");
      if (entry.clue.empty()) fail(number, "the clue of " + Quoted(entry.word) + " is missing");
      if (auto problem = LetterProblem(entry.word); !problem.empty()) fail(number, Quoted(entry.word) + " " + problem);
      if (entry.word.size() < 2 || entry.word.size() > static_cast<size_t>(kCols))
        fail(number, Quoted(entry.word) + " has " + std::to_string(entry.word.size()) + " letters, not 2 to " +
                         std::to_string(kCols));
      if (entry.clue.find(entry.word) != std::u16string::npos)
        fail(number, "the clue of " + Quoted(entry.word) + " holds the word itself");
      if (entry.clue.size() > kMaxClue)
        fail(number, "the clue of " + Quoted(entry.word) + " has " + std::to_string(entry.clue.size()) +
                         " characters; at most " + std::to_string(kMaxClue) + " fit the page");
      if (!inBlock) {
        blocks.push_back(CrosswordBlock{static_cast<int>(blocks.size()) + 1, number, {}});
        inBlock = true;
      }
      for (const auto& other : blocks.back().words) {
        if (other.word == entry.word)
          fail(number, Quoted(entry.word) + " is already in this crossword (line " + std::to_string(other.line) + ")");
        const bool inside = other.word.find(entry.word) != std::u16string::npos;
        if (inside || entry.word.find(other.word) != std::u16string::npos)
          fail(number, Quoted(inside ? other.word : entry.word) + " holds " + Quoted(inside ? entry.word : other.word) +
                           " of the same crossword (line " + std::to_string(other.line) +
                           "): typing the longer would find the shorter on the way");
      }
      blocks.back().words.push_back(std::move(entry));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // A clue that names another answer of its crossword gives that one away.
  for (const auto& block : blocks)
    for (const auto& e : block.words)
      for (const auto& part : engine::Split(e.clue, kClueSeparators, true))
        for (const auto& other : block.words)
          if (&other != &e && part == other.word)
            fail(e.line, "the clue of " + Quoted(e.word) + " names " + Quoted(other.word) +
                             ", another answer of its crossword (line " + std::to_string(other.line) + ")");
  return blocks;
}

std::shared_ptr<DataCrosswordLevel> LayCrossword(const CrosswordBlock& block, const std::string& sourceName) {
  const std::string name =
      sourceName + ":" + std::to_string(block.line) + ": crossword " + std::to_string(block.number) + ": ";
  if (block.words.size() < 2) throw std::runtime_error(name + "a crossword needs two words or more");
  std::vector<std::u16string> words;
  for (const auto& e : block.words) words.push_back(e.word);
  Search search(words);
  search.Run();
  if (!search.found()) {
    const auto& stuck = block.words[std::min(search.deepest(), block.words.size() - 1)];
    throw std::runtime_error(name + Quoted(stuck.word) + " (line " + std::to_string(stuck.line) +
                             ") finds no place crossing the words before it in the " + std::to_string(kRows) +
                             " × " + std::to_string(kCols) + " grid" +
                             (search.exhausted() ? " within the search's limit" : "") +
                             "; reorder the words or change one");
  }

  // Into the grid, in its middle.
  const Frame& frame = search.bestFrame();
  const int down = (kRows - (frame.bottom - frame.top + 1)) / 2 - frame.top;
  const int side = (kCols - (frame.left - frame.right + 1)) / 2 - frame.right;
  std::array<char16_t, kCells> grid{};
  for (size_t i = 0; i < words.size(); ++i) {
    const Placement& p = search.best()[i];
    for (size_t k = 0; k < words[i].size(); ++k) {
      const int r = p.Row(static_cast<int>(k)) + down, c = p.Col(static_cast<int>(k)) + side;
      if (r < 0 || r >= kRows || c < 0 || c >= kCols)
        throw std::logic_error(name + "a layout left the grid");  // the frame check keeps it in
      grid[static_cast<size_t>(r * kCols + c)] = words[i][k];
    }
  }

  auto level = std::make_shared<DataCrosswordLevel>();
  for (const auto& e : block.words) {
    auto w = std::make_shared<Word>();
    w->word = e.word;
    w->numberLetterInWord = static_cast<int32_t>(e.word.size());
    w->isShowWord = false;
    level->words.push_back(std::move(w));
    level->questions.push_back(e.clue);
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (!grid[static_cast<size_t>(cell)]) continue;
    level->indexLetter.push_back(cell);
    level->letters.push_back(grid[static_cast<size_t>(cell)]);
  }
  return level;
}

InformtionCrosswordLevel BuildCrosswords(std::string_view utf8Text, const std::string& sourceName) {
  InformtionCrosswordLevel db;
  for (const auto& block : ParseCrosswordSource(utf8Text, sourceName))
    db.dataCrosswordLevels.push_back(LayCrossword(block, sourceName));
  if (db.dataCrosswordLevels.empty()) throw std::runtime_error(sourceName + ": no crossword in it");
  return db;
}

}  // namespace authoring
