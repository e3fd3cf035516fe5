#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine::sdl {

enum class HAlign { Left, Center, Right };

// A label drawn once into a texture at the exact pixel size it is shown at.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Draws display-form text strictly left to right: the text is already
// shaped and reversed, so no shaping or reordering happens here. Each glyph
// comes from the first face of the list that has it (the first face that
// opens draws what none has, and sets the line height).
// Textures are kept by (text, pixel size, bold, wrap width, alignment, face
// list) and
// the least recently used are dropped by Trim once there are too many (never
// in the middle of a frame, whose drawing may still use any of them). Labels
// are drawn white; the caller tints them.
class TextRenderer {
 public:
  // `named`: the face lists a label may ask for by name (Text::font).
  TextRenderer(SDL_Renderer* renderer, std::vector<FontFace> faces,
               std::map<std::string, std::vector<FontFace>> named = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // wrapWidth <= 0: one line per '\n'-separated part. `font` names one of
  // the named face lists; empty, or a name not given, means the main list.
  const TextTexture& Get(const std::u16string& text, int pixelSize, bool bold, int wrapWidth, HAlign align,
                         const std::string& font = {});

  // Lines of the text laid out for a wrap width (pixels), top to bottom.
  std::vector<std::u16string> Lines(const std::u16string& text, int pixelSize, bool bold, int wrapWidth,
                                    const std::string& font = {});
  // Width in pixels of one line.
  int LineWidth(const std::u16string& line, int pixelSize, bool bold, const std::string& font = {});

  // The largest size up to `pixelSize` at which every line of the text is
  // at most `roomPixels` wide (1 at the least); remembered per label text.
  int FittingPixels(const std::u16string& text, int pixelSize, bool bold, const std::string& font, float roomPixels);

  // Drops the least recently used textures beyond kMaxTextures.
  void Trim();
  size_t CachedTextures() const { return entries_.size(); }
  // How many textures were ever made (a new one may reuse a freed address).
  std::uint64_t TexturesMade() const { return made_; }
  // How many were freed to make room (a new label may then get the address
  // of an old one).
  std::uint64_t TexturesFreed() const { return freed_; }
  static constexpr size_t kMaxTextures = 320;
  static constexpr size_t kMaxFonts = 24;

 private:
  // FittingPixels' answers, by text, size, weight, face list and room.
  std::map<std::tuple<std::u16string, int, bool, std::string, int>, int> fitting_;
  // The faces that open at this size, in the list's order; empty when none.
  std::vector<TTF_Font*> FacesFor(const std::string& font, int pixelSize, bool bold);
  TTF_Font* Open(const std::string& path, int pixelSize);
  // The face that draws the glyph: the first that has it, the first of all
  // when none has it; a space stays in the face of the run it is in.
  static TTF_Font* FaceOf(const std::vector<TTF_Font*>& faces, char32_t c, TTF_Font* current);
  SDL_Surface* RenderLine(const std::u16string& line, int pixelSize, bool bold, const std::string& font);
  SDL_Surface* RenderBoxes(const std::u16string& line, int pixelSize);
  SDL_Surface* RenderBlock(const std::vector<std::u16string>& lines, int pixelSize, bool bold, HAlign align,
                           const std::string& font);

  SDL_Renderer* renderer_;
  std::vector<FontFace> faces_;
  std::map<std::string, std::vector<FontFace>> named_;
  bool warnedNoFont_ = false;
  std::map<std::string, bool> openable_;  // path → opened fine once

  using FontKey = std::pair<std::string, int>;
  struct FontEntry {
    TTF_Font* font;
    std::list<FontKey>::iterator lru;
  };
  std::map<FontKey, FontEntry> fonts_;
  std::list<FontKey> fontLru_;

  using Key = std::tuple<std::u16string, int, bool, int, int, std::string>;
  struct Entry {
    TextTexture tex;
    std::list<Key>::iterator lru;
  };
  std::map<Key, Entry> entries_;
  std::list<Key> lru_;
  std::uint64_t made_ = 0;
  std::uint64_t freed_ = 0;
};

// True when the text has Arabic-script letters (its display form runs right
// to left, so wrapped lines are taken from its end).
bool HasRightToLeftLetters(const std::u16string& text);

}  // namespace engine::sdl
