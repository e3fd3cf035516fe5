#include "game/data/Spelling.h"

namespace spelling {

bool IsMark(char16_t c) {
  // ZWNJ, tatweel, tanwin and the harakat, the superscript alef.
  return c == kZwnj || c == u'\u0640' || (c >= u'\u064B' && c <= u'\u0652') || c == u'\u0670';
}

char16_t BareLetter(char16_t c) {
  if (IsMark(c)) return 0;
  switch (c) {
    case u'\u0622':  // آ
    case u'\u0623':  // أ
    case u'\u0625':  // إ
      return u'\u0627';
    case u'\u0624':  // ؤ
      return u'\u0648';
    case u'\u0626':  // ئ
      return u'\u06CC';
    default:
      return c;
  }
}

std::u16string BareLetters(std::u16string_view spelled) {
  std::u16string out;
  out.reserve(spelled.size());
  for (char16_t c : spelled)
    if (char16_t b = BareLetter(c)) out += b;
  return out;
}

std::u16string BareLettersKeepingMadda(std::u16string_view spelled) {
  std::u16string out;
  out.reserve(spelled.size());
  for (char16_t c : spelled)
    if (c == kAlefMadda)
      out += c;
    else if (char16_t b = BareLetter(c))
      out += b;
  return out;
}

std::u16string TileLetters(std::u16string_view spelled) {
  std::u16string out;
  out.reserve(spelled.size());
  for (size_t i = 0; i < spelled.size(); ++i) {
    const char16_t c = spelled[i];
    if (IsMark(c)) {
      // Tanwin on the alef just written turns its tile into اً.
      if (c == u'\u064B' && !out.empty() && out.back() == u'\u0627') out.back() = kAlefTanwinTile;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace spelling
