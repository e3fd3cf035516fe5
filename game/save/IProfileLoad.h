#pragma once
#include <optional>

#include "game/save/IProfileSave.h"

// Reads the stored profile; nothing when none was ever saved.
class IProfileLoad {
 public:
  virtual ~IProfileLoad() = default;
  virtual std::optional<ProfileItems> Load() = 0;
};
