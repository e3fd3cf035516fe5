// Free-standing figures on transparent ground: the transition cloud, the
// mascot and the tutorial's pointing hand.
#include <cmath>
#include <functional>

#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

void DrawCloud(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h * 0.55, s = w * 0.5;
  SoftShadow(cr, w, h, [&](cairo_t* c) {
    CloudPath(c, cx, cy + 14, s * 0.95);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    cairo_fill(c);
  }, 0, 0, 16, 0.18, Hex(0x35607A));
  cairo_push_group(cr);
  CloudPath(cr, cx, cy, s * 0.95);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillVertical(cr, cy - s * 0.6, pal::kWhite, cy + s * 0.45, Hex(0xDCE9F1));
  // Lit tops of the puffs.
  Circle(cr, cx - s * 0.2, cy - s * 0.2, s * 0.3);
  Circle(cr, cx + s * 0.25, cy - s * 0.12, s * 0.24);
  FillVertical(cr, cy - s * 0.55, pal::kWhite, cy, pal::kWhite, 0.0);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// A round, friendly owl: the game's bookish companion.
void DrawCharacter(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0;
  const Rgb body = pal::kTeal, belly = pal::kSand;
  SoftShadow(cr, w, h, [&](cairo_t* c) { Ellipse(c, cx, h * 0.93, w * 0.26, h * 0.035); cairo_fill(c); }, 0, 0, 8,
             0.35);
  // Ear tufts.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx + s * w * 0.12, h * 0.2);
    cairo_line_to(cr, cx + s * w * 0.3, h * 0.07);
    cairo_line_to(cr, cx + s * w * 0.3, h * 0.28);
    cairo_close_path(cr);
    SetColor(cr, Darker(body, 0.15));
    cairo_fill(cr);
  }
  // Body.
  Ellipse(cr, cx, h * 0.54, w * 0.34, h * 0.38);
  FillVertical(cr, h * 0.16, Lighter(body, 0.2), h * 0.92, Darker(body, 0.15));
  // Wings.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * w * 0.31, h * 0.6);
    cairo_rotate(cr, -s * 0.25);
    Ellipse(cr, 0, 0, w * 0.08, h * 0.2);
    cairo_restore(cr);
    FillVertical(cr, h * 0.4, Darker(body, 0.1), h * 0.8, Darker(body, 0.3));
  }
  // Belly with feather scallops.
  Ellipse(cr, cx, h * 0.66, w * 0.22, h * 0.23);
  FillVertical(cr, h * 0.43, Lighter(belly, 0.4), h * 0.89, belly);
  for (int row = 0; row < 3; ++row)
    for (int k = -1; k <= 1; ++k) {
      const double x = cx + k * w * 0.09 + (row % 2) * w * 0.045 - w * 0.02, y = h * (0.6 + row * 0.08);
      cairo_arc(cr, x, y, w * 0.03, 0.2, M_PI - 0.2);
      SetColor(cr, pal::kSandDeep, 0.8);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  // Face disc and eyes.
  for (int s = -1; s <= 1; s += 2) {
    const double ex = cx + s * w * 0.12, ey = h * 0.38;
    Circle(cr, ex, ey, w * 0.115);
    SetColor(cr, pal::kCream);
    cairo_fill(cr);
    Circle(cr, ex + s * w * 0.01, ey + h * 0.01, w * 0.065);
    SetColor(cr, pal::kInk);
    cairo_fill(cr);
    Circle(cr, ex + s * w * 0.01 - w * 0.022, ey - h * 0.015, w * 0.022);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
    Circle(cr, ex + s * w * 0.01 + w * 0.02, ey + h * 0.025, w * 0.009);
    cairo_fill(cr);
    // Cheeks.
    Ellipse(cr, cx + s * w * 0.2, h * 0.49, w * 0.04, h * 0.022);
    SetColor(cr, pal::kCoral, 0.45);
    cairo_fill(cr);
  }
  // Beak.
  cairo_move_to(cr, cx - w * 0.04, h * 0.44);
  cairo_line_to(cr, cx + w * 0.04, h * 0.44);
  cairo_line_to(cr, cx, h * 0.51);
  cairo_close_path(cr);
  SetColor(cr, pal::kSaffron);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // Feet.
  for (int s = -1; s <= 1; s += 2)
    for (int k = -1; k <= 1; ++k) {
      Ellipse(cr, cx + s * w * 0.1 + k * w * 0.025, h * 0.915, w * 0.017, h * 0.022);
      SetColor(cr, pal::kSaffronDeep);
      cairo_fill(cr);
    }
  // A saffron scarf for a little colour.
  cairo_move_to(cr, cx - w * 0.26, h * 0.5);
  cairo_curve_to(cr, cx - w * 0.1, h * 0.58, cx + w * 0.1, h * 0.58, cx + w * 0.26, h * 0.5);
  SetColor(cr, pal::kCoral);
  cairo_set_line_width(cr, w * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A hand pointing up with the index finger, its tip at the top centre. Each
// part is its own path so overlaps never cancel; drawn in a 100 x 100 box.
void HandParts(cairo_t* cr, const std::function<void()>& each) {
  RoundedRect(cr, 54, 42, 15, 26, 7.5);  // folded fingers
  each();
  RoundedRect(cr, 66, 46, 14, 24, 7);
  each();
  RoundedRect(cr, 77, 51, 12, 21, 6);
  each();
  cairo_move_to(cr, 42, 60);  // thumb
  cairo_curve_to(cr, 34, 54, 24, 50, 19, 54);
  cairo_curve_to(cr, 15, 58, 20, 64, 30, 72);
  cairo_line_to(cr, 40, 78);
  cairo_close_path(cr);
  each();
  cairo_move_to(cr, 40, 46);  // palm
  cairo_curve_to(cr, 32, 52, 29, 60, 31, 70);
  cairo_curve_to(cr, 33, 82, 44, 90, 60, 90);
  cairo_curve_to(cr, 76, 90, 89, 82, 89, 66);
  cairo_line_to(cr, 56, 52);
  cairo_close_path(cr);
  each();
  RoundedRect(cr, 40, 4, 16, 60, 8);  // index finger
  each();
}

void DrawHand(cairo_t* cr, int w, int h) {
  auto inBox = [&](cairo_t* c, const std::function<void()>& each) {
    cairo_save(c);
    cairo_scale(c, w / 100.0, h / 100.0);
    HandParts(c, each);
    cairo_restore(c);
  };
  SoftShadow(cr, w, h, [&](cairo_t* c) { inBox(c, [&] { cairo_fill(c); }); }, 6, 8, 8, 0.35);
  // Outline first (a wide stroke of every part), then the white parts on
  // top, each with its own thin outline so the fingers stay apart.
  inBox(cr, [&] {
    SetColor(cr, pal::kInk);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
  inBox(cr, [&] {
    cairo_path_t* path = cairo_copy_path(cr);
    FillVertical(cr, 0, pal::kWhite, 100, Hex(0xE4EEF1));
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    SetColor(cr, pal::kInk, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  });
  cairo_save(cr);
  cairo_scale(cr, w / 100.0, h / 100.0);
  RoundedRect(cr, 42, 86, 40, 12, 4);  // cuff
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  SetColor(cr, pal::kTurquoise);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawFigurePictures(PictureSet& set) {
  set.Add("cloud", 640, 400, DrawCloud);
  set.Add("character", 512, 512, DrawCharacter);
  set.Add("hand", 256, 256, DrawHand);
}

}  // namespace assetgen
