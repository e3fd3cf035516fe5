#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class ContorllerCrossWords;

// Checks a typed text against a crossword level's words.
class CorrectWordFinder : public engine::Component {
  ENGINE_COMPONENT(CorrectWordFinder)
 public:
  ::ContorllerCrossWords* ContorllerCrossWords = nullptr;  // scene-set
  int32_t count = 0;

  // Marks every not yet found word of the level that equals `word`; the
  // number of words marked.
  int FindWord(int levelNumber, const std::u16string& word);

  void WriteState(nlohmann::ordered_json& out) const override { out["count"] = count; }
  bool HasState() const override { return true; }
};
