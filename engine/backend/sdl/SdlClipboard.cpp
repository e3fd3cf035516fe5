/*
 * Passes UTF-8 text to and from SDL's clipboard; a missing, failed or empty read gives nullopt,
 * and SDL's buffer is freed after copying.
 */
#include "engine/backend/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace engine {

bool SdlClipboard::SetText(const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; }

std::optional<std::string> SdlClipboard::GetText() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out = text;
  SDL_free(text);
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace engine
