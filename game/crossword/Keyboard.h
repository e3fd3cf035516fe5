#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}
class ContorllerCrossWords;
class CorrectWordFinder;

// The on-screen keyboard: builds the typed text letter by letter and checks
// it after every key. A text that finds a word is done with: the typed text
// starts afresh, while the label keeps showing the found word, in green, for
// a moment (or until the next key).
class Keyboard : public engine::Component {
  ENGINE_COMPONENT(Keyboard)
 public:
  engine::Text* inputWords = nullptr;  // scene-set
  std::u16string inputText;
  ContorllerCrossWords* contorllerCrossWords = nullptr;  // scene-set
  CorrectWordFinder* correctWordFinder = nullptr;        // scene-set
  engine::Color typedColor = engine::Color::Black();
  engine::Color foundColor{0.1f, 0.5f, 0.15f, 1};
  float foundShownSeconds = 1.2f;

  // Bound to each letter key with the key's letter.
  void AddLetter(const std::u16string& letter);
  // Bound to the delete key.
  void Backspace();
  // Empties the typed text without checking it (another crossword shown, a
  // long press on the delete key).
  void Clear();
  std::u16string MergeLetter(const std::vector<std::u16string>& letters) const;

  void Update() override;
  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  void ShowAndCheck();
  std::u16string word;
  std::vector<std::u16string> words;
  // How long the found word still shows; 0 when the label shows the typed text.
  float foundShownLeft_ = 0;
};
