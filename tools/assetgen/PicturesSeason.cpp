// What the menu lays over a season card: the lock of a season not reached
// yet, and the dark pill that answers a tap on a card.
#include <cmath>

#include "Pictures.h"

namespace assetgen {

namespace {

// A padlock: a steel shackle over a saffron body with a keyhole, lit from
// above like the game's buttons.
void DrawLock(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0;
  const double bodyW = w * 0.78, bodyH = h * 0.5, bodyX = cx - bodyW / 2, bodyY = h * 0.43;
  const double shackleR = w * 0.26, shackleY = bodyY + 6, thick = w * 0.11;
  auto shackle = [&](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - shackleR, shackleY);
    cairo_line_to(c, cx - shackleR, h * 0.3);
    cairo_arc(c, cx, h * 0.3, shackleR, M_PI, 2 * M_PI);
    cairo_line_to(c, cx + shackleR, shackleY);
  };
  auto body = [&](cairo_t* c) { RoundedRect(c, bodyX, bodyY, bodyW, bodyH, w * 0.12); };
  SoftShadow(cr, w, h, [&](cairo_t* c) {
    body(c);
    cairo_fill(c);
    shackle(c);
    cairo_set_line_width(c, thick);
    cairo_stroke(c);
  }, 0, h * 0.025, static_cast<int>(w * 0.05), 0.45);

  shackle(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, thick);
  SetColor(cr, Hex(0x5E6E74));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, thick * 0.45);
  SetColor(cr, Hex(0xB8C6CB));
  cairo_stroke(cr);

  RoundedRect(cr, bodyX, bodyY + h * 0.03, bodyW, bodyH, w * 0.12);
  SetColor(cr, Darker(pal::kSaffronDeep, 0.25));
  cairo_fill(cr);
  body(cr);
  FillVertical(cr, bodyY, Lighter(pal::kSaffron, 0.25), bodyY + bodyH, pal::kSaffronDeep);
  RoundedRect(cr, bodyX + 5, bodyY + 5, bodyW - 10, bodyH * 0.42, w * 0.09);
  FillVertical(cr, bodyY, pal::kWhite, bodyY + bodyH * 0.45, pal::kWhite, 0.0);
  // Keyhole.
  const double ky = bodyY + bodyH * 0.42;
  Circle(cr, cx, ky, w * 0.075);
  cairo_move_to(cr, cx - w * 0.04, ky);
  cairo_line_to(cr, cx - w * 0.055, ky + bodyH * 0.34);
  cairo_line_to(cr, cx + w * 0.055, ky + bodyH * 0.34);
  cairo_line_to(cr, cx + w * 0.04, ky);
  cairo_close_path(cr);
  SetColor(cr, Darker(pal::kSaffronDeep, 0.55));
  cairo_fill(cr);
}

void DrawNote(cairo_t* cr, int w, int h) {
  const double m = 10, r = (h - 2 * m) / 2;
  SoftShadow(cr, w, h, [&](cairo_t* c) { RoundedRect(c, m, m + 4, w - 2 * m, h - 2 * m, r); cairo_fill(c); }, 0, 0, 8,
             0.35);
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  SetColor(cr, pal::kInk, 0.9);
  cairo_fill(cr);
  RoundedRect(cr, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, r - 4);
  SetColor(cr, pal::kSaffron, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void DrawSeasonCardPictures(PictureSet& set) {
  set.Add("season_lock", 260, 300, DrawLock);
  set.Add("season_note", 820, 192, DrawNote);
}

}  // namespace assetgen
