#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
class ContorllerCrossWords;
class CorrectWordFinder;
struct DataCrosswordLevel;

// What the player sees of the crossword: each found word's letters appear in
// its cells, its clue turns green, and a counter shows found / all words.
class CrosswordGridView : public engine::Component {
  ENGINE_COMPONENT(CrosswordGridView)
 public:
  ContorllerCrossWords* contorllerCrossWords = nullptr;  // scene-set
  CorrectWordFinder* correctWordFinder = nullptr;        // scene-set
  // As many lines as the crossword with the most words needs, scene-set;
  // those the crossword shown does not use are hidden.
  std::vector<engine::Text*> clueTexts;
  engine::Text* counterText = nullptr;                   // scene-set
  engine::Text* titleText = nullptr;                     // "جدول n از m", scene-set
  engine::Button* nextButton = nullptr;                  // scene-set
  engine::Button* previousButton = nullptr;              // scene-set
  std::string foundPicture = "cell_found";

  void LateUpdate() override;

  // The clue line of word `i`: its number, its clue and its length.
  static std::u16string ClueLine(const DataCrosswordLevel& level, size_t i);

  // The cells a word of the level occupies, reading right to left across a
  // row or top to bottom down a column; empty when it is not in the grid.
  static std::vector<int> CellsOf(const std::u16string& word, const std::vector<char16_t>& letters,
                                  const std::vector<int32_t>& indexLetter);

 private:
  void ShowClues(const DataCrosswordLevel& level);
  std::vector<bool> shown_;
  int shownLevel_ = -1;  // the crossword the clues and letters are for
};
