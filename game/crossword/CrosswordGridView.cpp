/*
 * Draws the current crossword's clues, clue numbers, found letters and counter by looking at the
 * controller each frame in LateUpdate. When the grid changes to another crossword, ShowLevel lays
 * the clues out afresh: Entries locates the words with CellsOf and numbers them, LinesFor
 * estimates their height, and ShowColumn fills the two columns. Title, counter and letters are
 * written only when they differ from what is remembered as shown. Old letters are not erased here;
 * the controller blanks its cells before it changes gridLevel.
 */
#include "game/crossword/CrosswordGridView.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/crossword/DataCrosswordLevel.h"

// Rebuilds the letter grid and searches it row by row, trying across before down at each cell; the
// first fit wins. An empty result means an empty word or one that lies nowhere on the grid.
std::vector<int> CrosswordGridView::CellsOf(const std::u16string& word, const std::vector<char16_t>& letters,
                                           const std::vector<int32_t>& indexLetter) {
  constexpr int kCols = ContorllerCrossWords::kColumns, kRows = ContorllerCrossWords::kRows;
  std::array<char16_t, ContorllerCrossWords::kCells> grid{};
  // letters[k] belongs in cell indexLetter[k]; the shorter list ends the pairing, and untouched
  // cells stay 0.
  for (size_t k = 0; k < indexLetter.size() && k < letters.size(); ++k)
    if (indexLetter[k] >= 0 && indexLetter[k] < ContorllerCrossWords::kCells) grid[indexLetter[k]] = letters[k];
  const int n = static_cast<int>(word.size());
  if (n == 0) return {};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      // Across: the word runs from this cell towards the row's left end.
      if (c + n <= kCols) {
        // The bound on c keeps a word inside its row: one of 3 letters starts at column 5 at the
        // latest and cannot run on into the next row.
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) fits = grid[r * kCols + c + k] == word[k];
        if (fits) {
          std::vector<int> cells;
          for (int k = 0; k < n; ++k) cells.push_back(r * kCols + c + k);
          return cells;
        }
      }
      if (r + n <= kRows) {
        // Down steps by 8 cells: from cell 10, three letters take 10, 18 and 26.
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) fits = grid[(r + k) * kCols + c] == word[k];
        if (fits) {
          std::vector<int> cells;
          for (int k = 0; k < n; ++k) cells.push_back((r + k) * kCols + c);
          return cells;
        }
      }
    }
  }
  return {};
}

// Numbers follow the first cells in grid order, not the word order. Starts 10, 3, 10 and 25 give
// the numbers 2, 1, 2 and 3, so an across and a down word from one cell share a number. They are
// given out last, as a later word may start earlier on the grid.
std::vector<CrosswordGridView::Entry> CrosswordGridView::Entries(const DataCrosswordLevel& level) {
  std::vector<Entry> out;
  std::set<int> starts;
  for (size_t i = 0; i < level.words.size(); ++i) {
    if (!level.words[i]) continue;
    Entry e;
    e.word = i;
    e.cells = CellsOf(level.words[i]->word, level.letters, level.indexLetter);
    if (e.cells.empty()) continue;
    // Neighbouring cells differ by 1 across and by 8 down; a one-letter word counts as across.
    e.across = e.cells.size() < 2 || e.cells[1] == e.cells[0] + 1;
    starts.insert(e.cells[0]);
    out.push_back(std::move(e));
  }
  for (Entry& e : out)
    e.number = 1 + static_cast<int>(std::distance(starts.begin(), starts.find(e.cells[0])));
  return out;
}

// Returns the text unshaped, since LinesFor splits and counts it; ShowColumn shapes it just before
// showing.
std::u16string CrosswordGridView::ClueLine(const DataCrosswordLevel& level, size_t i, int number) {
  std::u16string line = engine::ToPersianDigits(static_cast<long long>(number)) + u". ";
  line += i < level.questions.size() ? level.questions[i] : u"";
  if (i < level.words.size() && level.words[i])
    line += u" (" + engine::ToPersianDigits(level.words[i]->numberLetterInWord) + u")";
  return line;
}

// Estimates the wrapped lines from a single letter width, without measuring glyphs. With 10
// letters to a line, words of 6 and 5 need 6 + 1 + 5 = 12 and take two lines; one word of 25 is
// cut to 15, then to 5, and takes three.
int CrosswordGridView::LinesFor(const std::u16string& logical, float fontSize, float width) {
  if (logical.empty()) return 1;
  // At least 1, because the cutting loop below subtracts it and would never end with 0.
  const float perLine = std::max(1.f, width / (fontSize * kLetterWidth));
  // Wrapping breaks between words: a line may end up to a word short.
  int lines = 1;
  float used = 0;
  for (const auto& part : engine::Split(logical, u" ")) {
    const float n = static_cast<float>(part.size());
    if (used > 0 && used + 1 + n > perLine) {
      ++lines;
      used = n;
    } else {
      used += (used > 0 ? 1 : 0) + n;
    }
    while (used > perLine) {  // a word longer than a line is cut
      ++lines;
      used -= perLine;
    }
  }
  return lines;
}

// Line k takes entry k and spare lines are hidden, so a shorter crossword leaves none of the
// earlier one's clues standing.
void CrosswordGridView::ShowColumn(ClueColumn& column, const DataCrosswordLevel& level,
                                   const std::vector<const Entry*>& entries, float fontSize) {
  const float width = column.area ? column.area->transform().sizeDelta.x : 0;
  for (size_t k = 0; k < column.lines.size(); ++k) {
    engine::Text* line = column.lines[k];
    if (!line) continue;
    const bool used = k < entries.size();
    line->gameObject().SetActive(used);
    if (!used) continue;
    const Entry& e = *entries[k];
    const std::u16string text = ClueLine(level, e.word, e.number);
    line->text = engine::ShapePersian(text);
    line->fontSize = fontSize;
    line->color = engine::Color::Black();
    line->transform().sizeDelta = {width, LinesFor(text, fontSize, width) * LineHeight(fontSize)};
    // Indexed by word, not by line, so LateUpdate can find the clue to turn green.
    if (e.word < clueOf_.size()) clueOf_[e.word] = line;
  }
  // A direction the crossword has no word in shows no title.
  if (column.title) column.title->gameObject().SetActive(!entries.empty());
}

void CrosswordGridView::ShowLevel(const DataCrosswordLevel& level) {
  const auto entries = Entries(level);
  // These point into entries, which therefore must not grow or move while they are used.
  std::vector<const Entry*> acrossEntries, downEntries;
  for (const Entry& e : entries) (e.across ? acrossEntries : downEntries).push_back(&e);
  auto byNumber = [](const Entry* a, const Entry* b) { return a->number < b->number; };
  std::stable_sort(acrossEntries.begin(), acrossEntries.end(), byNumber);
  std::stable_sort(downEntries.begin(), downEntries.end(), byNumber);

  // The largest size at which both columns hold all their clues.
  auto fits = [&](const ClueColumn& column, const std::vector<const Entry*>& list, float size) {
    if (!column.area) return true;
    const engine::Vec2 area = column.area->transform().sizeDelta;
    float height = column.title ? column.title->transform().sizeDelta.y : 0;
    for (const Entry* e : list) height += LinesFor(ClueLine(level, e->word, e->number), size, area.x) * LineHeight(size);
    return height <= area.y;
  };
  float size = clueFontSize;
  while (size > leastClueFontSize && !(fits(across, acrossEntries, size) && fits(down, downEntries, size))) size -= 2;
  // Steps of 2 can pass the limit: with a least size of 21, 24 goes to 22, then 20, and is set
  // back to 21.
  size = std::max(size, leastClueFontSize);
  // Sized before the columns are filled, since ShowColumn skips words beyond its end; a word
  // without a clue line keeps null.
  clueOf_.assign(level.words.size(), nullptr);
  ShowColumn(across, level, acrossEntries, size);
  ShowColumn(down, level, downEntries, size);

  // The clue numbers in the first cells, every other cell's number cleared.
  const auto& cells = contorllerCrossWords->lettersSprite;
  if (cells.size() < static_cast<size_t>(ContorllerCrossWords::kCells)) return;
  const size_t first = cells.size() - ContorllerCrossWords::kCells;
  std::vector<int> numberAt(ContorllerCrossWords::kCells, 0);
  for (const Entry& e : entries)
    if (e.cells[0] >= 0 && e.cells[0] < ContorllerCrossWords::kCells) numberAt[static_cast<size_t>(e.cells[0])] = e.number;
  for (int index = 0; index < ContorllerCrossWords::kCells; ++index) {
    engine::GameObject* cell = cells[first + static_cast<size_t>(index)];
    engine::GameObject* label = cell ? cell->FindChild("number") : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) {
      text->text = numberAt[static_cast<size_t>(index)] ? engine::ToPersianDigits(numberAt[static_cast<size_t>(index)]) : u"";
      // Undoes the white given to found cells; LateUpdate whitens the found ones again after this.
      text->color = numberColor;
    }
  }
}

void CrosswordGridView::LateUpdate() {
  if (!contorllerCrossWords) return;
  const auto& levels = contorllerCrossWords->dataCrosswordLevel;
  const int level = contorllerCrossWords->levelNumber;
  if (level < 0 || static_cast<size_t>(level) >= levels.size() || !levels[level]) return;
  const auto& data = *levels[level];
  // Another crossword on the grid: its clues, and its found words' letters
  // into its cells afresh.
  if (shownLevel_ != contorllerCrossWords->gridLevel) {
    shownLevel_ = contorllerCrossWords->gridLevel;
    // Forgets which letters are on the grid, so words already found, restored ones included, are
    // written in again further down.
    shown_.assign(data.words.size(), false);
    ShowLevel(data);
  }
  if (shown_.size() != data.words.size()) shown_.assign(data.words.size(), false);
  if (titleText && titled_ != std::pair<int, size_t>{level, levels.size()}) {
    titled_ = {level, levels.size()};
    titleText->text = engine::ShapePersian(u"جدول " + engine::ToPersianDigits(static_cast<long long>(level + 1)) + u" از " +
                                           engine::ToPersianDigits(static_cast<long long>(levels.size())));
  }
  if (nextButton) nextButton->interactable = contorllerCrossWords->CanGoNext();
  if (previousButton) previousButton->interactable = contorllerCrossWords->CanGoPrevious();

  int found = 0;
  const auto& cells = contorllerCrossWords->lettersSprite;
  for (size_t w = 0; w < data.words.size(); ++w) {
    if (!data.words[w] || !data.words[w]->isShowWord) continue;
    ++found;
    // Comes before the shown_ check, so the clue is green even for a word whose letters are
    // already placed.
    if (w < clueOf_.size() && clueOf_[w]) clueOf_[w]->color = engine::Color{0.1f, 0.55f, 0.15f, 1};
    if (shown_[w]) continue;
    shown_[w] = true;
    // Letters go into the grid only when it shows this very level.
    if (level != contorllerCrossWords->gridLevel || cells.size() < static_cast<size_t>(ContorllerCrossWords::kCells)) continue;
    const std::u16string& text = data.words[w]->word;
    const auto at = CellsOf(text, data.letters, data.indexLetter);
    // CellsOf gives one cell per letter, so text[k] belongs to at[k]. Where two words cross, both
    // write the same letter.
    for (size_t k = 0; k < at.size(); ++k) {
      engine::GameObject* cell = cells[static_cast<size_t>(at[k])];
      if (auto* image = cell->GetComponent<engine::Image>()) image->sprite = engine::PictureRef{foundPicture};
      if (auto* label = cell->GetComponentInChildren<engine::Text>(true))
        label->text = engine::ShapePersian(std::u16string(1, text[k]));
      // The clue number stays readable on the found cell's colour.
      if (engine::GameObject* number = cell->FindChild("number"))
        if (auto* label = number->GetComponent<engine::Text>()) label->color = engine::Color::White();
    }
  }
  if (counterText && counted_ != std::pair<int, size_t>{found, data.words.size()}) {
    counted_ = {found, data.words.size()};
    counterText->text = engine::ShapePersian(engine::ToPersianDigits(found) + u" از " +
                                             engine::ToPersianDigits(static_cast<long long>(data.words.size())));
    // A solved crossword's counter turns green, as its clues do.
    const bool solved = !data.words.empty() && static_cast<size_t>(found) == data.words.size();
    counterText->color = solved ? engine::Color{0.1f, 0.55f, 0.15f, 1} : engine::Color::Black();
  }
}
