#pragma once
#include <stdexcept>

#include "engine/core/Component.h"
#include "game/data/DeepCopy.h"

// Deep copy used by the crossword mode; unlike the others it refuses an empty
// item before copying anything.
class DeepCopyHelper : public engine::Component {
  ENGINE_COMPONENT(DeepCopyHelper)
 public:
  template <class T>
  static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& item) {
    if (!item) throw std::invalid_argument("Item cannot be null. (Parameter 'item')");
    return DeepCopyGraph(item);
  }

  template <class T>
  static std::vector<std::shared_ptr<T>> DeepCopy(const std::vector<std::shared_ptr<T>>& item) {
    return DeepCopyGraph(item);
  }
};
