#include "game/crossword/Keyboard.h"

#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"

void Keyboard::AddLetter(const std::u16string& letter) {
  word += letter;
  words.push_back(word);
  inputText = word;
  ShowAndCheck();
}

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
  if (inputWords) inputWords->text.clear();
}

std::u16string Keyboard::MergeLetter(const std::vector<std::u16string>& letters) const {
  std::u16string joined;
  for (const auto& l : letters) joined += l;
  return joined;
}

void Keyboard::ShowAndCheck() {
  if (inputWords) inputWords->text = engine::ShapePersian(inputText);
  if (correctWordFinder && contorllerCrossWords)
    correctWordFinder->FindWord(contorllerCrossWords->levelNumber, inputText);
}

void Keyboard::WriteState(nlohmann::ordered_json& out) const {
  out["inputText"] = engine::ToUtf8(inputText);
  out["typed"] = words.size();
}
