/*
 * Draws single letters and short labels centred on a point in a cairo context, using two fonts
 * loaded through FreeType. The constructor opens both font files and wraps each in a cairo face;
 * the draw calls share those handles until the destructor releases them. DrawCentred swaps a
 * letter for its isolated form, picks the face, then measures, rescales and fills the outline.
 * DrawLabel goes straight to the fallback face at the size given. Both fill with whatever source
 * the caller has set on the context.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

#include "engine/text/Utf.h"

namespace assetgen {

namespace {
// Nazli Bold: open counters and even strokes that stay legible on a small
// tile; Titr is too heavy and Homa too ornate at phone sizes.
constexpr const char* kLetterFont = "/usr/share/fonts/truetype/farsiweb/nazlib.ttf";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Isolated presentation forms. Without a shaper a font may draw the bare
// code point in another form (heh often comes out in its initial shape), so
// a tile asks for the isolated glyph by name where the font has one.
char32_t IsolatedForm(char32_t ch) {
  // A result equal to the input means there is no separate form to try; DrawCentred relies on
  // that. For example, 0x0647 gives 0xFEE9, while a Latin letter or digit comes back unchanged.
  switch (ch) {
    case 0x0622: return 0xFE81;
    case 0x0623: return 0xFE83;
    case 0x0624: return 0xFE85;
    case 0x0626: return 0xFE89;
    case 0x0627: return 0xFE8D;
    case 0x0628: return 0xFE8F;
    case 0x0629: return 0xFE93;
    case 0x062A: return 0xFE95;
    case 0x062B: return 0xFE99;
    case 0x062C: return 0xFE9D;
    case 0x062D: return 0xFEA1;
    case 0x062E: return 0xFEA5;
    case 0x062F: return 0xFEA9;
    case 0x0630: return 0xFEAB;
    case 0x0631: return 0xFEAD;
    case 0x0632: return 0xFEAF;
    case 0x0633: return 0xFEB1;
    case 0x0634: return 0xFEB5;
    case 0x0635: return 0xFEB9;
    case 0x0636: return 0xFEBD;
    case 0x0637: return 0xFEC1;
    case 0x0638: return 0xFEC5;
    case 0x0639: return 0xFEC9;
    case 0x063A: return 0xFECD;
    case 0x0641: return 0xFED1;
    case 0x0642: return 0xFED5;
    case 0x0643: return 0xFED9;
    case 0x0644: return 0xFEDD;
    case 0x0645: return 0xFEE1;
    case 0x0646: return 0xFEE5;
    case 0x0647: return 0xFEE9;
    case 0x0648: return 0xFEED;
    case 0x064A: return 0xFEF1;
    case 0x067E: return 0xFB56;
    case 0x0686: return 0xFB7A;
    case 0x0698: return 0xFB8A;
    case 0x06A9: return 0xFB8E;
    case 0x06AF: return 0xFB92;
    case 0x06CC: return 0xFBFC;
    default: return ch;
  }
}

}  // namespace

// The FT_Face handles are kept beside the cairo faces because cairo does not take ownership of
// them, and DrawCentred asks letterFt directly which glyphs exist.
struct Fonts::Impl {
  FT_Library lib = nullptr;
  FT_Face letterFt = nullptr;
  FT_Face fallbackFt = nullptr;
  cairo_font_face_t* letter = nullptr;
  cairo_font_face_t* fallback = nullptr;
};

const char* Fonts::LetterFontPath() { return kLetterFont; }

std::string Utf8(char32_t ch) {
  std::string s;
  engine::AppendUtf8(s, ch);
  return s;
}

Fonts::Fonts() : impl_(new Impl) {
  // FreeType calls return 0 on success, so any other value becomes an exception.
  if (FT_Init_FreeType(&impl_->lib) != 0) throw std::runtime_error("cannot start FreeType");
  auto open = [&](const char* path, FT_Face* face) {
    if (FT_New_Face(impl_->lib, path, 0, face) != 0)
      throw std::runtime_error(std::string("cannot open font ") + path +
                               " (install fonts-farsiweb and fonts-dejavu-core)");
  };
  open(kLetterFont, &impl_->letterFt);
  open(kFallbackFont, &impl_->fallbackFt);
  impl_->letter = cairo_ft_font_face_create_for_ft_face(impl_->letterFt, 0);
  impl_->fallback = cairo_ft_font_face_create_for_ft_face(impl_->fallbackFt, 0);
}

Fonts::~Fonts() {
  cairo_font_face_destroy(impl_->letter);
  cairo_font_face_destroy(impl_->fallback);
  // Faces belong to the library, and FT_Done_FreeType frees any still open, so they must be closed
  // before it runs.
  FT_Done_Face(impl_->letterFt);
  FT_Done_Face(impl_->fallbackFt);
  FT_Done_FreeType(impl_->lib);
  delete impl_;
}

void Fonts::DrawCentred(cairo_t* cr, char32_t ch, double cx, double cy, double size, double maxW,
                        double maxH, double minInk) const {
  // Glyph index 0 means the font lacks the character. In that case the bare code point is kept and
  // looked up again below, before turning to the fallback face.
  if (const char32_t iso = IsolatedForm(ch); iso != ch && FT_Get_Char_Index(impl_->letterFt, iso) != 0) ch = iso;
  const bool own = FT_Get_Char_Index(impl_->letterFt, ch) != 0;
  cairo_save(cr);
  cairo_set_font_face(cr, own ? impl_->letter : impl_->fallback);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  // With outline and metric hinting off, extents grow in proportion to font size, so the scale
  // worked out from the first measurement holds at the new size.
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  const std::string text = Utf8(ch);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double scale = 1.0;
  // Small letters (heh, dal, reh) grow a little so every tile reads at
  // a glance; never by more than a third.
  if (const double big = std::max(e.width, e.height); minInk > 0 && big > 0 && big < minInk)
    scale = std::min(minInk / big, 1.35);
  // The limits come after the enlargement, so they win over minInk. Ink 20 wide and 10 high with
  // minInk 25 gives 1.25; a maxW of 22 then cuts that to 1.1.
  if (e.width * scale > maxW) scale = std::min(scale, maxW / e.width);
  if (e.height * scale > maxH) scale = std::min(scale, maxH / e.height);
  if (scale != 1.0) {
    cairo_set_font_size(cr, size * scale);
    // Bearings change with the size too, so centring needs fresh extents.
    cairo_text_extents(cr, text.c_str(), &e);
  }
  // Centres the ink box rather than the advance width or baseline. With cx 50, x_bearing 2 and
  // width 10, the origin is 43 and the ink spans 45 to 55.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, text.c_str());
  cairo_fill(cr);
  cairo_restore(cr);
}

// Size is used as given, with no shrinking, so a long label can run past its surroundings.
void Fonts::DrawLabel(cairo_t* cr, const std::string& utf8, double cx, double cy, double size) const {
  cairo_save(cr);
  cairo_set_font_face(cr, impl_->fallback);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, utf8.c_str());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
