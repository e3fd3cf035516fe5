#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
class ContorllerCrossWords;
class CorrectWordFinder;
struct DataCrosswordLevel;

// What the player sees of the crossword: each word's first cell carries its
// clue number, the clues stand under the grid in two columns, across
// ("افقی") and down ("عمودی"); a found word's letters appear in its cells
// and its clue turns green; a counter shows found / all words.
class CrosswordGridView : public engine::Component {
  ENGINE_COMPONENT(CrosswordGridView)
 public:
  // One column of clues: its title and as many lines as the crossword with
  // the most words in that direction needs; those the crossword shown does
  // not use are hidden. The lines stand in a vertical layout under the
  // title; each is made as tall as its clue needs.
  struct ClueColumn {
    engine::GameObject* area = nullptr;  // scene-set; its width is the lines' width
    engine::Text* title = nullptr;       // scene-set
    std::vector<engine::Text*> lines;    // scene-set
  };

  ContorllerCrossWords* contorllerCrossWords = nullptr;  // scene-set
  CorrectWordFinder* correctWordFinder = nullptr;        // scene-set
  ClueColumn across, down;
  engine::Text* counterText = nullptr;                   // scene-set
  engine::Text* titleText = nullptr;                     // "جدول n از m", scene-set
  engine::Button* nextButton = nullptr;                  // scene-set
  engine::Button* previousButton = nullptr;              // scene-set
  std::string foundPicture = "cell_found";
  // The clue numbers' colour on a cell not yet found; white on a found one.
  engine::Color numberColor{0.2f, 0.12f, 0.08f, 1};
  // The clues' size in canvas units, made smaller, down to the least, when a
  // crossword's clues would not fit their column otherwise.
  float clueFontSize = 36;
  float leastClueFontSize = 30;

  void LateUpdate() override;

  // A word of the crossword as the grid holds it: its cells from the first
  // letter on, its direction and its clue number. Numbers go by first cell
  // in reading order (rows from the top, each from the right), so by cell
  // index; an across and a down word starting in one cell share its number.
  struct Entry {
    size_t word = 0;
    int number = 0;
    bool across = true;
    std::vector<int> cells;
  };
  // The words found in the grid, in the level's order; a word the grid does
  // not hold has no entry.
  static std::vector<Entry> Entries(const DataCrosswordLevel& level);

  // The clue line of word `i`: its number, its clue and its length.
  static std::u16string ClueLine(const DataCrosswordLevel& level, size_t i, int number);

  // How many lines a clue line takes at `fontSize` in `width` canvas units,
  // counted with the widest average letter of the game's face, so that the
  // real text never takes more; and the height of one line.
  static int LinesFor(const std::u16string& logical, float fontSize, float width);
  static float LineHeight(float fontSize) { return fontSize * kLineSpacing; }
  static constexpr float kLetterWidth = 0.48f;  // of the font size
  static constexpr float kClueColumnWidth = 500;  // canvas units
  static constexpr float kLineSpacing = 1.6f;  // of the font size

  // The cells a word of the level occupies, reading right to left across a
  // row or top to bottom down a column; empty when it is not in the grid.
  static std::vector<int> CellsOf(const std::u16string& word, const std::vector<char16_t>& letters,
                                  const std::vector<int32_t>& indexLetter);

 private:
  void ShowLevel(const DataCrosswordLevel& level);
  void ShowColumn(ClueColumn& column, const DataCrosswordLevel& level, const std::vector<const Entry*>& entries,
                  float fontSize);
  std::vector<bool> shown_;
  std::vector<engine::Text*> clueOf_;  // the line of each word
  int shownLevel_ = -1;  // the crossword the clues and letters are for
  // What the title and the counter show, so they are shaped again only when
  // it changes (the view runs every frame of the game).
  std::pair<int, size_t> titled_{-1, 0};
  std::pair<int, size_t> counted_{-1, 0};
};
