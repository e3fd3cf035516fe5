#pragma once
// A word as it is spelled and as a tray spells it.
//
// Board words are kept as they are written: آ, hamza on its seat (تأثیر،
// مسئله، مؤدب), tanwin on alef (لطفاً) and the zero-width non-joiner of a
// compound (بی‌قرار). The tray holds bare letters only, so a word is matched,
// counted and laid out in bare letters: the marks are dropped and every
// hamza or madda letter becomes the letter it sits on.
#include <string>
#include <string_view>
#include <vector>

namespace spelling {

inline constexpr char16_t kZwnj = u'\u200C';
inline constexpr char16_t kAlefMadda = u'\u0622';
// The alef carrying tanwin, as one board tile (the presentation ligature
// "ARABIC LIGATURE ALEF WITH FATHATAN"): the tile a board draws for اً.
inline constexpr char16_t kAlefTanwinTile = u'\uFD3D';

// The bare letter a written character stands for on a tray, 0 for a mark
// that stands for none (ZWNJ, tanwin and the other harakat, tatweel).
char16_t BareLetter(char16_t c);
// True for the marks BareLetter drops.
bool IsMark(char16_t c);

// The word in bare letters: what a tray spells.
std::u16string BareLetters(std::u16string_view spelled);
// The same with آ kept as آ: the spelling the word lists sort and keep,
// from which the tray's is one fold away.
std::u16string BareLettersKeepingMadda(std::u16string_view spelled);

// One character per bare letter: the tile a board cell shows for it. The
// written letter where it differs from the bare one (آ, أ, ؤ, ئ), the alef
// tanwin tile for اً, else the bare letter itself.
std::u16string TileLetters(std::u16string_view spelled);

// A word from the letters it was put together from, in order, with nothing
// between them: the swipe's letters and the crossword keyboard's alike.
inline std::u16string MergeLetter(const std::vector<std::u16string>& letters) {
  std::u16string word;
  for (const std::u16string& letter : letters) word += letter;
  return word;
}

}  // namespace spelling
