// Pictures of the service pages: the sign-in form's text fields.
#include "Pictures.h"

namespace assetgen {

namespace {

// A text field: a light, slightly sunken box inside a thin frame, with a
// little room around it for the focused frame's glow.
void DrawField(cairo_t* cr, int w, int h, bool focused) {
  const double m = 10, r = 26;
  const double x = m, y = m, fw = w - 2 * m, fh = h - 2 * m;
  if (focused)
    SoftGlow(cr, w, h, [&](cairo_t* c) { RoundedRect(c, x, y, fw, fh, r); cairo_fill(c); }, 7, pal::kSaffron, 0.8);
  // The frame.
  RoundedRect(cr, x, y, fw, fh, r);
  SetColor(cr, focused ? pal::kSaffronDeep : Mix(pal::kSandDeep, pal::kTeal, 0.35));
  cairo_fill(cr);
  // The face, white at the bottom and a touch darker under the top edge, as
  // a box sunk into the page is.
  const double b = focused ? 5 : 3;
  RoundedRect(cr, x + b, y + b, fw - 2 * b, fh - 2 * b, r - b);
  FillVertical(cr, y + b, Hex(0xEFE9DD), y + fh * 0.45, pal::kWhite);
  RoundedRect(cr, x + b, y + b, fw - 2 * b, fh - 2 * b, r - b);
  cairo_save(cr);
  cairo_clip(cr);
  RoundedRect(cr, x + b, y + b + 3, fw - 2 * b, fh - 2 * b + 6, r - b);
  SetColor(cr, Hex(0x6B5A40), 0.18);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawPagePictures(PictureSet& set) {
  set.Add("field", 760, 120, [](cairo_t* cr, int w, int h) { DrawField(cr, w, h, false); });
  set.Add("field_focused", 760, 120, [](cairo_t* cr, int w, int h) { DrawField(cr, w, h, true); });
}

}  // namespace assetgen
