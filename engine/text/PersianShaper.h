#pragma once
// Display form of Persian text for our left-to-right glyph renderer: the
// letters take their joined presentation forms (initial, medial, final,
// isolated, lam-alef ligatures) and the line is put in visual order, so
// drawing the result code point after code point from left to right reads
// correctly. Digits and Latin runs inside Persian text keep their own
// left-to-right order; text without right-to-left letters comes back as it
// went in.
#include <string>
#include <string_view>

namespace engine {

// `logical` is text in reading order. Each line (split on '\n') is shaped
// and reordered on its own. Invisible controls that only steer joining or
// direction (ZWNJ, ZWJ, LRM, RLM, embeddings, isolates) have done their work
// once the forms are chosen and are left out of the result, as is the filler
// the ligature step leaves behind.
std::u16string ShapePersian(std::u16string_view logical);

}  // namespace engine
