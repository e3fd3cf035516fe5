/*
 * Keeps the typed text and its label in step and asks the word finder about the text after each
 * change. A match empties the typed text at once but starts a countdown, during which the label
 * still shows the word; Update ends it.
 */
#include "game/crossword/Keyboard.h"

#include "engine/core/Time.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/data/Spelling.h"

void Keyboard::AddLetter(const std::u16string& letter) {
  word += letter;
  words.push_back(word);
  inputText = word;
  ShowAndCheck();
}

// Right after a found word the typed text is empty, so this returns early and the green label
// stays until its time is up.
void Keyboard::Backspace() {
  if (inputText.empty()) return;
  inputText.pop_back();
  word = inputText;
  if (!words.empty()) words.pop_back();
  ShowAndCheck();
}

void Keyboard::Clear() {
  inputText.clear();
  word.clear();
  words.clear();
  foundShownLeft_ = 0;
  if (inputWords) {
    inputWords->text.clear();
    inputWords->color = typedColor;
  }
}

std::u16string Keyboard::MergeLetter(const std::vector<std::u16string>& letters) const {
  return spelling::MergeLetter(letters);
}

void Keyboard::ShowAndCheck() {
  foundShownLeft_ = 0;
  if (inputWords) {
    inputWords->text = engine::ShapePersian(inputText);
    inputWords->color = typedColor;
  }
  if (!correctWordFinder || !contorllerCrossWords) return;
  // A result of 0 means nothing was found, so the text stays for more letters.
  if (correctWordFinder->FindWord(contorllerCrossWords->levelNumber, inputText) == 0) return;
  // Found: the next letter begins the next word instead of running on from
  // this one.
  inputText.clear();
  word.clear();
  words.clear();
  if (inputWords) inputWords->color = foundColor;
  foundShownLeft_ = foundShownSeconds;
}

void Keyboard::Update() {
  if (foundShownLeft_ <= 0) return;
  // With 1.2 seconds and frames of 0.5, the rest goes 0.7, 0.2, -0.3, and the label is cleared on
  // the third frame.
  foundShownLeft_ -= engine::Time::deltaTime;
  if (foundShownLeft_ > 0) return;
  foundShownLeft_ = 0;
  if (inputWords && inputText.empty()) {
    inputWords->text.clear();
    inputWords->color = typedColor;
  }
}

void Keyboard::WriteState(nlohmann::ordered_json& out) const {
  out["inputText"] = engine::ToUtf8(inputText);
  out["typed"] = words.size();
}
