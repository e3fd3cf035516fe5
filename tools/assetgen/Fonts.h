// Glyphs for the letter pictures, drawn from Persian TrueType fonts that
// Debian ships (fonts-farsiweb), with DejaVu Sans for anything they lack.
#pragma once

#include <cairo.h>

#include <string>

#include "Paint.h"

namespace assetgen {

class Fonts {
 public:
  // Opens the letter font and the fallback; throws with the path when a
  // font file is missing or unreadable.
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Draw one character with its ink box centred on (cx, cy), at `size`
  // pixels, shrunk if needed so the ink fits within maxW x maxH, and grown
  // a little when its ink is smaller than minInk.
  void DrawCentred(cairo_t* cr, char32_t ch, double cx, double cy, double size, double maxW, double maxH,
                   double minInk = 0) const;
  // Draw a Latin/digit string centred (DejaVu Sans Bold).
  void DrawLabel(cairo_t* cr, const std::string& utf8, double cx, double cy, double size) const;

  static const char* LetterFontPath();

 private:
  struct Impl;
  Impl* impl_;
};

std::string Utf8(char32_t ch);

}  // namespace assetgen
