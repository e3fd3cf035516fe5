#include "tools/authoring/CrosswordBuilder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "tools/authoring/TextLines.h"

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

// What parts a clue into words: spaces and punctuation. The half-space
// stays inside a word («گوش‌های» is one word, read گوشهای).
constexpr std::u16string_view kClueSeparators = u" \t.,:;!?()«»\"'،؛؟-/";

// A clue gives its answer away when one of its words holds the answer or a
// run of this many of the answer's letters (گوش of خرگوش, هفت of هفته); two
// letters in common are chance (آب and آبشار).
constexpr size_t kTellingPart = 3;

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

// The letters of a text as the player reads them, whatever marks it
// carries: آ (and أ, إ) as ا, ۀ as ه, the half-space, the joiner, the
// stretch and the diacritics (short vowels, tanwin, shadda, sukun, the
// hamza over the ezafe of خانهٔ) dropped.
std::u16string Bare(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\u200c' || c == u'\u200d' || c == u'\u0640' || (c >= u'\u064b' && c <= u'\u065f') || c == u'\u0670')
      continue;
    if (c == u'آ' || c == u'أ' || c == u'إ') c = u'ا';
    if (c == u'ۀ') c = u'ه';
    out.push_back(c);
  }
  return out;
}

struct ClueWord {
  std::u16string shown;  // as written, for the message
  std::u16string bare;
  std::vector<size_t> pieceStarts;  // where, in `bare`, a piece after a half-space begins

  // Whether the word holds the run of letters: inside one of its pieces, or
  // across a half-space from the start of a piece (کتابخانه in «کتاب‌خانه‌ای»,
  // but not نان in «آن‌اند», which only the fold of آ would make).
  bool Holds(std::u16string_view run) const {
    for (size_t at = bare.find(run); at != std::u16string::npos; at = bare.find(run, at + 1)) {
      bool crosses = false, fromStart = at == 0;
      for (size_t start : pieceStarts) {
        crosses = crosses || (start > at && start < at + run.size());
        fromStart = fromStart || start == at;
      }
      if (!crosses || fromStart) return true;
    }
    return false;
  }
};

std::vector<ClueWord> ClueWords(const std::u16string& clue) {
  std::vector<ClueWord> out;
  for (auto& shown : engine::Split(clue, kClueSeparators, true)) {
    ClueWord w;
    for (const auto& piece : engine::Split(shown, u"\u200c", true)) {
      if (!w.bare.empty()) w.pieceStarts.push_back(w.bare.size());
      w.bare += Bare(piece);
    }
    w.shown = std::move(shown);
    if (!w.bare.empty()) out.push_back(std::move(w));
  }
  return out;
}

// The longest run of the answer's letters, the whole answer or at least
// kTellingPart of them, that a word of the clue holds; empty when none.
struct Telling {
  std::u16string part;
  std::u16string in;
};
Telling TellingPart(const std::u16string& answer, const std::vector<ClueWord>& words) {
  const std::u16string a = Bare(answer);
  const size_t least = std::min(kTellingPart, a.size());
  for (size_t n = a.size(); n >= least && n > 0; --n)
    for (size_t start = 0; start + n <= a.size(); ++start) {
      const std::u16string_view part = std::u16string_view(a).substr(start, n);
      for (const auto& w : words)
        if (w.Holds(part)) return {std::u16string(part), w.shown};
    }
  return {};
}

// Two clues read alike when their letters are the same (spaces, the
// half-space and marks aside) or when the words of one stand, in order,
// inside the other («کلمه» and «مفهوم یک کلمه»).
bool Alike(const std::vector<ClueWord>& a, const std::vector<ClueWord>& b) {
  auto letters = [](const std::vector<ClueWord>& words) {
    std::u16string out;
    for (const auto& w : words) out += w.bare;
    return out;
  };
  if (letters(a) == letters(b)) return true;
  const auto& shorter = a.size() <= b.size() ? a : b;
  const auto& longer = a.size() <= b.size() ? b : a;
  if (shorter.empty()) return false;
  for (size_t start = 0; start + shorter.size() <= longer.size(); ++start) {
    size_t k = 0;
    while (k < shorter.size() && shorter[k].bare == longer[start + k].bare) ++k;
    if (k == shorter.size()) return true;
  }
  return false;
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
  for (const std::string_view raw : FileLines(text)) {
    ++number;
    const std::string_view line = TrimBlanks(raw);
    if (line.empty()) {
      inBlock = false;
    } else if (line.front() != '#') {
      const size_t bar = line.find('|');
      if (bar == std::string_view::npos) fail(number, "expected \"word | clue\"");
      CrosswordEntry entry;
      entry.word = engine::FromUtf8(TrimBlanks(line.substr(0, bar)));
      entry.clue = engine::FromUtf8(TrimBlanks(line.substr(bar + 1)));
      entry.line = number;
      if (entry.word.empty()) fail(number, "the word is missing");
      if (entry.clue.empty()) fail(number, "the clue of " + Quoted(entry.word) + " is missing");
      if (auto problem = LetterProblem(entry.word); !problem.empty()) fail(number, Quoted(entry.word) + " " + problem);
      if (entry.word.size() < 2 || entry.word.size() > static_cast<size_t>(kCols))
        fail(number, Quoted(entry.word) + " has " + std::to_string(entry.word.size()) + " letters, not 2 to " +
                         std::to_string(kCols));
      if (entry.clue.size() > kMaxClue)
        fail(number, "the clue of " + Quoted(entry.word) + " has " + std::to_string(entry.clue.size()) +
                         " characters; at most " + std::to_string(kMaxClue) + " fit the page");
      if (!inBlock) {
        blocks.push_back(CrosswordBlock{static_cast<int>(blocks.size()) + 1, number, {}});
        inBlock = true;
      }
      CrosswordBlock& block = blocks.back();
      const std::string crossword = "crossword " + std::to_string(block.number) + ": ";
      const auto clueWords = ClueWords(entry.clue);
      if (const Telling t = TellingPart(entry.word, clueWords); !t.part.empty())
        fail(number, crossword + "the clue of " + Quoted(entry.word) + " holds " +
                         (t.part == Bare(entry.word)
                              ? std::string("the answer itself")
                              : Quoted(t.part) + ", " + std::to_string(t.part.size()) + " letters of the answer") +
                         ", in " + Quoted(t.in) + "; a clue must not give its answer away");
      for (const auto& other : block.words)
        if (Alike(clueWords, ClueWords(other.clue)))
          fail(number, crossword + "the clues of " + Quoted(other.word) + " (line " + std::to_string(other.line) +
                           ") and " + Quoted(entry.word) + " are alike: " + Quoted(other.clue) + " and " +
                           Quoted(entry.clue) + "; each clue must point to its own answer");
      for (const auto& other : block.words) {
        if (other.word == entry.word)
          fail(number, Quoted(entry.word) + " is already in this crossword (line " + std::to_string(other.line) + ")");
        const bool inside = other.word.find(entry.word) != std::u16string::npos;
        if (inside || entry.word.find(other.word) != std::u16string::npos)
          fail(number, Quoted(inside ? other.word : entry.word) + " holds " + Quoted(inside ? entry.word : other.word) +
                           " of the same crossword (line " + std::to_string(other.line) +
                           "): typing the longer would find the shorter on the way");
      }
      block.words.push_back(std::move(entry));
    }
  }
  // A clue that names another answer of its crossword gives that one away.
  // A word of the clue names it when it is that answer or holds it (نان in
  // «نان‌ها» or «نانوایی»); an answer of two letters only as a word of its
  // own or a piece of one between half-spaces, since two letters sit inside
  // many words (مه in «همه»).
  for (const auto& block : blocks)
    for (const auto& e : block.words)
      for (const auto& w : ClueWords(e.clue))
        for (const auto& other : block.words) {
          if (&other == &e) continue;
          const std::u16string answer = Bare(other.word);
          bool names = answer.size() >= kTellingPart && w.Holds(answer);
          for (const auto& piece : engine::Split(w.shown, u"\u200c", true)) names = names || Bare(piece) == answer;
          if (names)
            fail(e.line, "crossword " + std::to_string(block.number) + ": the clue of " + Quoted(e.word) + " names " +
                             Quoted(other.word) + " in " + Quoted(w.shown) + ", another answer of its crossword (line " +
                             std::to_string(other.line) + ")");
        }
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
