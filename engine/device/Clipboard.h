#pragma once
// The system clipboard, for a text the player copies out of the game (a
// progress code) or pastes into it.
#include <optional>
#include <string>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be handed to the clipboard.
  virtual bool SetText(const std::string& utf8) = 0;
  // Nothing when the clipboard holds no text or cannot be read here (a
  // browser reads it only through the page's own paste).
  virtual std::optional<std::string> GetText() = 0;
};

}  // namespace engine
