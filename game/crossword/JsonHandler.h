#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "game/crossword/InformtionCrosswordLevel.h"

// A crossword file that is not JSON or not of the crossword's shape. The
// message names the file and what is wrong where.
class CrosswordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Crossword levels as JSON: {"dataCrosswordLevels":[{"words":[{"word",
// "numberLetterInWord","isShowWord"}],"letters":["ک",…],"indexLetter":[…],
// "questions":[…]}]}. A letter is a one-character string.
class JsonHandler : public engine::Component {
  ENGINE_COMPONENT(JsonHandler)
 public:
  // Replaces the file (indented JSON) so that a crash keeps the old one.
  static void SaveToJson(const InformtionCrosswordLevel& informtionCrossword, const std::string& filePath);
  // Nothing when there is no file; throws CrosswordFileError when it is
  // damaged.
  static std::shared_ptr<InformtionCrosswordLevel> LoadFromJson(const std::string& filePath);

  static std::string ToJson(const InformtionCrosswordLevel& informtionCrossword);
  // `sourceName` is what error messages call the text.
  static InformtionCrosswordLevel FromJson(const std::string& text, const std::string& sourceName);
};
