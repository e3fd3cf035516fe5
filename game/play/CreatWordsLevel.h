#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/DataAdditionalWord.h"
#include "game/data/DeepCopy.h"
#include "game/save/DataWords.h"

namespace engine {
class GameObject;
class Transform;
class Image;
}  // namespace engine

// The word check: judges a released swipe against the level and starts what
// follows (reveal, storing, bank).
class CreatWordsLevel : public engine::Component {
  ENGINE_COMPONENT(CreatWordsLevel)
 public:
  int32_t count = 0;

 private:
  int32_t tureWord = 0;

 public:
  bool win = false;

 private:
  std::vector<std::shared_ptr<DataWords>> dataWords;

 public:
  engine::Image* panleMassege = nullptr;
  std::vector<std::shared_ptr<DataAdditionalWord>> listAdditionaWords;

 private:
  bool repeat = false;

 public:
  engine::GameObject* particleBankWord = nullptr;
  engine::Transform* PosparticleBankWord = nullptr;

  void AddAdditionaWordLevel();

  template <class T>
  static auto DeepCopy(const T& item) {
    return DeepCopyGraph(item);
  }

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;
};
