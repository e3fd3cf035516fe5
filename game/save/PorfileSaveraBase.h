#pragma once
#include "game/save/IProfileLoad.h"
#include "game/save/IProfileSave.h"

// A profile store that both loads and saves; the file format is the
// concrete class's business.
class PorfileSaveraBase : public IProfileSave, public IProfileLoad {
 public:
  std::optional<ProfileItems> Load() override = 0;
  void Save(const ProfileItems& Items) override = 0;
};
