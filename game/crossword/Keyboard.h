#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class ContorllerCrossWords;
class CorrectWordFinder;

// The on-screen keyboard: builds the typed text letter by letter and checks
// it after every key.
class Keyboard : public engine::Component {
  ENGINE_COMPONENT(Keyboard)
 public:
  engine::Text* inputWords = nullptr;  // scene-set
  std::u16string inputText;
  ContorllerCrossWords* contorllerCrossWords = nullptr;  // scene-set
  CorrectWordFinder* correctWordFinder = nullptr;        // scene-set

  // Bound to each letter key with the key's letter.
  void AddLetter(const std::u16string& letter);
  // Bound to the delete key.
  void Backspace();
  // Empties the typed text without checking it (another crossword shown).
  void Clear();
  std::u16string MergeLetter(const std::vector<std::u16string>& letters) const;

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  void ShowAndCheck();
  std::u16string word;
  std::vector<std::u16string> words;
};
