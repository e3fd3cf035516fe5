/*
 * Turns label text into white, alpha-covered textures and keeps them for reuse. A request that is
 * not yet kept is broken into lines, each line is cut into runs by the first face that has each
 * glyph, and the runs are merged into one surface that becomes the texture. Measuring cuts runs
 * the same way as drawing, so wrapping and fitting agree with what is drawn. Fonts and textures
 * sit in two separate least-recently-used lists: opening a font may close an old one at once,
 * while textures are freed only by Trim or the destructor.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

namespace engine::sdl {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Code points of UTF-16 text, with the index where each starts.
template <typename Fn>
void ForEachCodePoint(const std::u16string& s, Fn fn) {
  for (size_t i = 0; i < s.size();) {
    char32_t c = s[i];
    size_t n = 1;
    // A high and a low surrogate make one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600, with n = 2. A surrogate without its partner is passed on as it stands, with n = 1.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      n = 2;
    }
    fn(c, i, n);
    i += n;
  }
}

// The pitch is in bytes and may include padding, so the row is found in bytes before the cast. The
// surface must have 32-bit pixels.
uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Sizes below 1 become 1, so an empty label still gets a surface. The fill is transparent white,
// not transparent black: linear scaling mixes neighbouring pixels, and black would darken the
// glyph edges.
SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0x00ffffffu);
  return s;
}

// Lays white coverage onto white coverage: runs of two faces may overlap by
// a bearing, and a plain blit onto transparent pixels would darken edges.
void MergeCoverage(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
  SDL_Surface* a = src;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) a = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!a) return;
  for (int y = 0; y < a->h; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst->h) continue;
    const uint32_t* sr = Row(a, y);
    uint32_t* dr = Row(dst, dy);
    for (int x = 0; x < a->w; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst->w) continue;
      // The stronger coverage wins instead of adding up: 200 over 120 gives 200, 80 over 120
      // leaves 120.
      const uint32_t sa = sr[x] >> 24, da = dr[dx] >> 24;
      if (sa > da) dr[dx] = (sa << 24) | 0x00ffffffu;
    }
  }
  if (a != src) SDL_FreeSurface(a);
}

// Includes the zero-width joiners and the no-break space. These stay with the face of the text
// before them and leave an empty cell when labels are drawn as boxes.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x200C || c == 0x200D || c == 0xA0; }

}  // namespace

// The last two ranges hold the presentation forms, which text with already joined letters is made
// of; testing only the basic letters would miss it.
bool HasRightToLeftLetters(const std::u16string& text) {
  for (char16_t c : text)
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  return false;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<FontFace> faces,
                           std::map<std::string, std::vector<FontFace>> named)
    : renderer_(renderer), faces_(std::move(faces)), named_(std::move(named)) {
  if (TTF_Init() != 0) Log::Warning(std::string("cannot start the font library: ") + TTF_GetError());
}

// The renderer must still exist here, because destroying it frees its textures too. Fonts have to
// be closed before TTF_Quit shuts the library down.
TextRenderer::~TextRenderer() {
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
  TTF_Quit();
}

// The returned font belongs to the cache, and a later call may close it, so callers ask again
// rather than keep the pointer. A path that failed once is not tried again at any size, which also
// limits the warning to one per path.
TTF_Font* TextRenderer::Open(const std::string& path, int pixelSize) {
  if (path.empty()) return nullptr;
  auto ok = openable_.find(path);
  if (ok != openable_.end() && !ok->second) return nullptr;
  const FontKey key{path, pixelSize};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    fontLru_.splice(fontLru_.begin(), fontLru_, it->second.lru);
    return it->second.font;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    openable_[path] = false;
    Log::Warning("cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  openable_[path] = true;
  // The text arrives in display order with its letters already joined:
  // lay the glyphs out left to right as they stand.
  TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  // Zyyy is the script code for common characters, so no Arabic joining rules are applied a second
  // time.
  TTF_SetFontScriptName(f, "Zyyy");
  TTF_SetFontKerning(f, 1);
  fontLru_.push_front(key);
  fonts_[key] = {f, fontLru_.begin()};
  // The new font is at the front of the list, so closing from the back takes the one unused for
  // longest.
  while (fonts_.size() > kMaxFonts) {
    auto last = fonts_.find(fontLru_.back());
    TTF_CloseFont(last->second.font);
    fonts_.erase(last);
    fontLru_.pop_back();
  }
  return f;
}

// An empty or unknown name falls back to the default faces. The order of the list is kept, since
// FaceOf takes the first match; an empty result tells the callers to use boxes.
std::vector<TTF_Font*> TextRenderer::FacesFor(const std::string& font, int pixelSize, bool bold) {
  const auto named = font.empty() ? named_.end() : named_.find(font);
  const std::vector<FontFace>& list = named == named_.end() ? faces_ : named->second;
  std::vector<TTF_Font*> out;
  for (const FontFace& f : list) {
    TTF_Font* font = bold ? Open(f.bold, pixelSize) : nullptr;
    if (!font) font = Open(f.regular, pixelSize);
    if (font) out.push_back(font);
  }
  if (out.empty() && !warnedNoFont_) {
    warnedNoFont_ = true;
    Log::Warning("no font could be opened; labels are drawn as boxes");
  }
  return out;
}

// Needs at least one face. A space keeps the current face so that it does not split a run; a glyph
// that no face has goes to the first one, which draws its own missing-glyph mark.
TTF_Font* TextRenderer::FaceOf(const std::vector<TTF_Font*>& faces, char32_t c, TTF_Font* current) {
  if (IsSpace(c) && current) return current;
  for (TTF_Font* f : faces)
    if (TTF_GlyphIsProvided32(f, c)) return f;
  return faces.front();
}

// At px 40 a box is 20 by 28 with a gap of 5, so three letters take 3 * 25 + 5 = 80 pixels, and
// the boxes start at row (40 - 28) / 2 = 6.
SDL_Surface* TextRenderer::RenderBoxes(const std::u16string& line, int px) {
  const int w = std::max(2, px / 2), h = std::max(2, px * 7 / 10), gap = std::max(1, px / 8);
  int n = 0;
  ForEachCodePoint(line, [&](char32_t, size_t, size_t) { ++n; });
  SDL_Surface* s = NewSurface(n * (w + gap) + gap, px);
  if (!s) return nullptr;
  int i = 0;
  ForEachCodePoint(line, [&](char32_t c, size_t, size_t) {
    if (!IsSpace(c)) {
      const int x0 = gap + i * (w + gap), y0 = (px - h) / 2;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
          if (y == y0 || y == y0 + h - 1 || x == x0 || x == x0 + w - 1) Row(s, y)[x] = 0xffffffffu;
    }
    ++i;
  });
  return s;
}

// The caller owns the returned surface, which may be null.
SDL_Surface* TextRenderer::RenderLine(const std::u16string& line, int px, bool bold, const std::string& font) {
  const std::vector<TTF_Font*> faces = FacesFor(font, px, bold);
  if (faces.empty()) return RenderBoxes(line, px);
  // Runs of consecutive glyphs that come from the same face.
  struct Run {
    TTF_Font* font;
    std::u16string text;
  };
  std::vector<Run> runs;
  ForEachCodePoint(line, [&](char32_t c, size_t at, size_t n) {
    TTF_Font* f = FaceOf(faces, c, runs.empty() ? nullptr : runs.back().font);
    if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
    runs.back().text.append(line, at, n);
  });
  // An empty line still has the height of the font, so it keeps its place in a block.
  if (runs.empty()) return NewSurface(1, TTF_FontHeight(faces.front()));

  std::vector<SDL_Surface*> parts;
  int width = 0, above = 0, below = 0;
  for (auto& r : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, ToUtf8(r.text).c_str(), kWhite);
    // Failed runs are stored as null too, so that parts and runs keep the same indices.
    parts.push_back(s);
    if (!s) continue;
    width += s->w;
    // Runs share one baseline. With ascents 30 and 25 and heights 40 and 38, above is 30 and below
    // is 13: the line is 43 high and the second run starts at row 5.
    above = std::max(above, TTF_FontAscent(r.font));
    below = std::max(below, s->h - TTF_FontAscent(r.font));
  }
  if (parts.size() == 1 && parts[0]) return parts[0];
  SDL_Surface* out = NewSurface(width, above + below);
  int x = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    if (out) MergeCoverage(out, parts[i], x, above - TTF_FontAscent(runs[i].font));
    x += parts[i]->w;
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

// Finds a size, never above px nor below 1, at which the widest line fits without wrapping. The
// room is rounded up first, so tiny differences in it share one remembered answer.
int TextRenderer::FittingPixels(const std::u16string& text, int px, bool bold, const std::string& font,
                                float roomPixels) {
  const int room = static_cast<int>(std::ceil(roomPixels));
  const auto key = std::make_tuple(text, px, bold, font, room);
  if (auto it = fitting_.find(key); it != fitting_.end()) return it->second;
  auto widest = [&](int size) {
    int w = 0;
    for (const std::u16string& line : Split(text, u"\n")) w = std::max(w, LineWidth(line, size, bold, font));
    return w;
  };
  int size = px;
  const int width = widest(size);
  if (width > room && width > 0) {
    // Width grows roughly with size, so the first guess is proportional: px 40, width 300 and room
    // 200 give 26. Hinting and rounding can still leave it too wide, hence the steps down.
    size = std::max(1, static_cast<int>(static_cast<float>(px) * static_cast<float>(room) / static_cast<float>(width)));
    while (size > 1 && widest(size) > room) --size;
  }
  // Labels change seldom; a long run of changing ones starts the memory over.
  if (fitting_.size() > 4 * kMaxTextures) fitting_.clear();
  fitting_.emplace(key, size);
  return size;
}

int TextRenderer::LineWidth(const std::u16string& line, int px, bool bold, const std::string& font) {
  const std::vector<TTF_Font*> faces = FacesFor(font, px, bold);
  if (faces.empty()) {
    int n = 0;
    ForEachCodePoint(line, [&](char32_t, size_t, size_t) { ++n; });
    return n * (std::max(2, px / 2) + std::max(1, px / 8));
  }
  int width = 0;
  TTF_Font* cur = nullptr;
  std::u16string run;
  auto flush = [&] {
    int w = 0, h = 0;
    if (cur && !run.empty() && TTF_SizeUTF8(cur, ToUtf8(run).c_str(), &w, &h) == 0) width += w;
    run.clear();
  };
  ForEachCodePoint(line, [&](char32_t c, size_t at, size_t n) {
    TTF_Font* f = FaceOf(faces, c, cur);
    if (f != cur) {
      // The run so far must be measured with its own face before cur changes; the flush after the
      // loop counts the last run.
      flush();
      cur = f;
    }
    run.append(line, at, n);
  });
  flush();
  return width;
}

std::vector<std::u16string> TextRenderer::Lines(const std::u16string& text, int px, bool bold, int wrapWidth,
                                                const std::string& font) {
  std::vector<std::u16string> out;
  for (auto& para : Split(text, u"\n")) {
    if (wrapWidth <= 0 || LineWidth(para, px, bold, font) <= wrapWidth) {
      out.push_back(para);
      continue;
    }
    std::vector<std::u16string> words = Split(para, u" ");
    // Right-to-left text in display form starts at its end: the top line
    // holds the last words.
    const bool rtl = HasRightToLeftLetters(para);
    if (rtl) std::reverse(words.begin(), words.end());
    std::u16string cur;
    bool have = false;
    for (auto& w : words) {
      // Words are put back in display order. For right-to-left "A B C" the words come as C, B, A;
      // if only two fit, the top line is "B C" and the next is "A".
      std::u16string candidate = !have ? w : (rtl ? w + u" " + cur : cur + u" " + w);
      // A single word wider than the limit is not broken; it gets a line of its own.
      if (have && LineWidth(candidate, px, bold, font) > wrapWidth) {
        out.push_back(cur);
        cur = w;
      } else {
        cur = std::move(candidate);
      }
      have = true;
    }
    if (have) out.push_back(cur);
  }
  if (out.empty()) out.emplace_back();
  return out;
}

SDL_Surface* TextRenderer::RenderBlock(const std::vector<std::u16string>& lines, int px, bool bold, HAlign align,
                                       const std::string& font) {
  if (lines.size() == 1) return RenderLine(lines[0], px, bold, font);
  const std::vector<TTF_Font*> faces = FacesFor(font, px, bold);
  const int skip = faces.empty() ? px : TTF_FontLineSkip(faces.front());
  std::vector<SDL_Surface*> parts;
  int width = 0, height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* s = RenderLine(lines[i], px, bold, font);
    parts.push_back(s);
    if (!s) continue;
    width = std::max(width, s->w);
    // Lines are placed by the first face's line skip, but the last may be taller than that: with
    // skip 48 and a second surface 60 high, the block is 108 high.
    height = std::max(height, static_cast<int>(i) * skip + s->h);
  }
  SDL_Surface* out = NewSurface(width, height);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    int x = 0;
    if (align == HAlign::Center) x = (width - parts[i]->w) / 2;
    if (align == HAlign::Right) x = width - parts[i]->w;
    if (out) MergeCoverage(out, parts[i], x, static_cast<int>(i) * skip);
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

const TextTexture& TextRenderer::Get(const std::u16string& text, int px, bool bold, int wrapWidth, HAlign align,
                                     const std::string& font) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  px = std::max(1, px);
  const Key key{text, px, bold, wrapWidth, static_cast<int>(align), font};
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Splicing moves the node without invalidating the iterator kept in the entry.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.tex;
  }
  TextTexture tex;
  if (SDL_Surface* s = RenderBlock(Lines(text, px, bold, wrapWidth, font), px, bold, align, font)) {
    tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (tex.texture) ++made_;
    tex.width = s->w;
    tex.height = s->h;
    SDL_FreeSurface(s);
    if (tex.texture) {
      SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    }
  }
  // A failed label is kept as well, with a null texture, so it is not rendered again on each
  // request.
  lru_.push_front(key);
  auto& e = entries_[key];
  e = {tex, lru_.begin()};
  return e.tex;
}

// Get frees nothing, so the count may pass the limit until this call. Textures handed out earlier
// may be destroyed here, so it belongs after the drawing that uses them.
void TextRenderer::Trim() {
  while (entries_.size() > kMaxTextures && !lru_.empty()) {
    auto last = entries_.find(lru_.back());
    if (last != entries_.end()) {
      SDL_DestroyTexture(last->second.tex.texture);
      ++freed_;
      entries_.erase(last);
    }
    lru_.pop_back();
  }
}

}  // namespace engine::sdl

namespace engine {

std::vector<FontFace> SystemFonts() {
  return {{"/usr/share/fonts/truetype/farsiweb/nazli.ttf", "/usr/share/fonts/truetype/farsiweb/nazlib.ttf"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
}

std::vector<FontFace> VazirmatnFirst(const std::string& folder) {
  std::vector<FontFace> faces{{folder + "/Vazirmatn-Regular.ttf", folder + "/Vazirmatn-Bold.ttf"}};
  // The temporary list lives until the loop ends, so its entries can be moved out.
  for (FontFace& f : SystemFonts()) faces.push_back(std::move(f));
  return faces;
}

}  // namespace engine
