#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class GridLayoutGroup;
}  // namespace engine
class SlotLetter;

// One board row. Cell k holds the k-th character of the row's word; the
// row's object also carries the row's own grid layout.
class LevelWord : public engine::Component {
  ENGINE_COMPONENT(LevelWord)
 public:
  bool isShowWord = false;
  bool fillItem = false;
  std::u16string word;
  std::vector<SlotLetter*> letters;
  std::vector<engine::Image*> slot;
  std::vector<engine::GameObject*> backLetter;

  engine::GridLayoutGroup* Grid() const;
  void WriteState(nlohmann::ordered_json& out) const override;
};
