#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class ContorllerCrossWords;
class CorrectWordFinder;

// What the player sees of the crossword: each found word's letters appear in
// its cells, its clue turns green, and a counter shows found / all words.
class CrosswordGridView : public engine::Component {
  ENGINE_COMPONENT(CrosswordGridView)
 public:
  ContorllerCrossWords* contorllerCrossWords = nullptr;  // scene-set
  CorrectWordFinder* correctWordFinder = nullptr;        // scene-set
  std::vector<engine::Text*> clueTexts;                  // one per word, scene-set
  engine::Text* counterText = nullptr;                   // scene-set
  std::string foundPicture = "cell_found";
  int gridLevel = 0;  // the level the grid was built for

  void LateUpdate() override;

  // The cells a word of the level occupies, reading right to left across a
  // row or top to bottom down a column; empty when it is not in the grid.
  static std::vector<int> CellsOf(const std::u16string& word, const std::vector<char16_t>& letters,
                                  const std::vector<int32_t>& indexLetter);

 private:
  std::vector<bool> shown_;
};
