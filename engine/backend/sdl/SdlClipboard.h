#pragma once
// The window's clipboard through SDL (the video system must be running).
#include "engine/device/Clipboard.h"

namespace engine {

class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& utf8) override;
  std::optional<std::string> GetText() override;
};

}  // namespace engine
