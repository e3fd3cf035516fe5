#include "game/crossword/CrosswordGridView.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/crossword/DataCrosswordLevel.h"

std::vector<int> CrosswordGridView::CellsOf(const std::u16string& word, const std::vector<char16_t>& letters,
                                           const std::vector<int32_t>& indexLetter) {
  constexpr int kCols = ContorllerCrossWords::kColumns, kRows = ContorllerCrossWords::kRows;
  std::array<char16_t, ContorllerCrossWords::kCells> grid{};
  for (size_t k = 0; k < indexLetter.size() && k < letters.size(); ++k)
    if (indexLetter[k] >= 0 && indexLetter[k] < ContorllerCrossWords::kCells) grid[indexLetter[k]] = letters[k];
  const int n = static_cast<int>(word.size());
  if (n == 0) return {};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      // Across: the word runs from this cell towards the row's left end.
      if (c + n <= kCols) {
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) fits = grid[r * kCols + c + k] == word[k];
        if (fits) {
          std::vector<int> cells;
          for (int k = 0; k < n; ++k) cells.push_back(r * kCols + c + k);
          return cells;
        }
      }
      if (r + n <= kRows) {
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

std::u16string CrosswordGridView::ClueLine(const DataCrosswordLevel& level, size_t i) {
  std::u16string line = engine::ToPersianDigits(static_cast<long long>(i + 1)) + u". ";
  line += i < level.questions.size() ? level.questions[i] : u"";
  if (i < level.words.size() && level.words[i])
    line += u" (" + engine::ToPersianDigits(level.words[i]->numberLetterInWord) + u")";
  return line;
}

void CrosswordGridView::ShowClues(const DataCrosswordLevel& level) {
  for (size_t i = 0; i < clueTexts.size(); ++i) {
    engine::Text* clue = clueTexts[i];
    if (!clue) continue;
    const bool used = i < level.words.size();
    clue->gameObject().SetActive(used);
    if (!used) continue;
    clue->text = engine::ShapePersian(ClueLine(level, i));
    clue->color = engine::Color::Black();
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
    shown_.assign(data.words.size(), false);
    ShowClues(data);
  }
  if (shown_.size() != data.words.size()) shown_.assign(data.words.size(), false);
  if (titleText)
    titleText->text = engine::ShapePersian(u"جدول " + engine::ToPersianDigits(static_cast<long long>(level + 1)) + u" از " +
                                           engine::ToPersianDigits(static_cast<long long>(levels.size())));
  if (nextButton) nextButton->interactable = contorllerCrossWords->CanGoNext();
  if (previousButton) previousButton->interactable = contorllerCrossWords->CanGoPrevious();

  int found = 0;
  const auto& cells = contorllerCrossWords->lettersSprite;
  for (size_t w = 0; w < data.words.size(); ++w) {
    if (!data.words[w] || !data.words[w]->isShowWord) continue;
    ++found;
    if (w < clueTexts.size() && clueTexts[w]) clueTexts[w]->color = engine::Color{0.1f, 0.55f, 0.15f, 1};
    if (shown_[w]) continue;
    shown_[w] = true;
    // Letters go into the grid only when it shows this very level.
    if (level != contorllerCrossWords->gridLevel || cells.size() < static_cast<size_t>(ContorllerCrossWords::kCells)) continue;
    const std::u16string& text = data.words[w]->word;
    const auto at = CellsOf(text, data.letters, data.indexLetter);
    for (size_t k = 0; k < at.size(); ++k) {
      engine::GameObject* cell = cells[static_cast<size_t>(at[k])];
      if (auto* image = cell->GetComponent<engine::Image>()) image->sprite = engine::PictureRef{foundPicture};
      if (auto* label = cell->GetComponentInChildren<engine::Text>(true))
        label->text = engine::ShapePersian(std::u16string(1, text[k]));
    }
  }
  if (counterText)
    counterText->text = engine::ToPersianDigits(found) + u" / " + engine::ToPersianDigits(static_cast<long long>(data.words.size()));
}
