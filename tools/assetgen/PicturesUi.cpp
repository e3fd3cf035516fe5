/*
 * Paints the interface pictures (letter tiles, board cells, buttons, coin, prize wheel, bars and
 * panels) and registers each in a PictureSet by name, size and painter. Round buttons take two
 * steps: DrawRaised paints the body and reports its face rectangle, then DrawIcon centres an icon
 * on that face. Outlines are passed around as functions that merely add a path, so the same layers
 * fit a disc, a pill or a rounded box. Several painters capture locals by reference, so they must
 * run before the function that made them moves on. Sizes are mostly fractions of the picture's
 * side, with lighter tones above and darker edges below.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Pictures.h"

namespace assetgen {

// The ellipse touches the rectangle's four sides, so it is a circle only when width and height are
// equal. Like the other shapes it adds a path and leaves filling, stroking or clipping to the
// caller.
Shape DiscShape() {
  return [](cairo_t* cr, double x, double y, double w, double h) { Ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2); };
}
// A corner radius of half the shorter side turns the short ends into half circles.
Shape PillShape() {
  return [](cairo_t* cr, double x, double y, double w, double h) { RoundedRect(cr, x, y, w, h, std::min(w, h) / 2); };
}
// f is the corner radius as a fraction of the shorter side: 0.5 gives the pill. It is captured by
// value because the returned shape outlives this call.
Shape RoundedShape(double f) {
  return [f](cairo_t* cr, double x, double y, double w, double h) { RoundedRect(cr, x, y, w, h, std::min(w, h) * f); };
}

// Paints, from back to front, a shadow, a darker edge, the face, a gloss and a rim light. The four
// pointers may be null; those given receive the face rectangle without the edge, which is what an
// icon has to be centred on.
void DrawRaised(cairo_t* cr, int w, int h, const Shape& shape, Rgb colour, double* ofx, double* ofy, double* ofw,
                double* ofh) {
  // Margins, edge and shadow follow the shorter side, so a wide pill gets the same depth as a
  // round button of its height.
  const double s = std::min(w, h);
  const double m = s * 0.07;     // room for the shadow
  const double lip = s * 0.045;  // depth of the button's edge
  // For 192 x 192 the margin is 13.4 and the edge 8.6, giving a face of 165.1 x 156.5 at (13.4,
  // 9.4). Starting at 0.7 of the margin leaves 1.3 margins below the edge, where the shadow falls.
  const double fx = m, fy = m * 0.7, fw = w - 2 * m, fh = h - 2 * m - lip;
  SoftShadow(
      cr, w, h, [&](cairo_t* c) { shape(c, fx, fy + lip, fw, fh); cairo_fill(c); }, 0, s * 0.02,
      static_cast<int>(s * 0.04), 0.32);
  // The same outline, lowered by the lip. The face painted next hides it except for a strip along
  // the bottom.
  shape(cr, fx, fy + lip, fw, fh);
  SetColor(cr, Darker(colour, 0.28));
  cairo_fill(cr);
  shape(cr, fx, fy, fw, fh);
  FillVertical(cr, fy, Lighter(colour, 0.22), fy + fh, colour);
  // Gloss on the upper half and a faint rim light.
  cairo_save(cr);
  // The gloss ellipses are wider than the face and rise above its top, so they are clipped to its
  // outline.
  shape(cr, fx, fy, fw, fh);
  cairo_clip(cr);
  Ellipse(cr, fx + fw / 2, fy + fh * 0.12, fw * 0.62, fh * 0.42);
  FillVertical(cr, fy, pal::kWhite, fy + fh * 0.5, pal::kWhite, 0.0);
  {
    // The white fades out at 55 % of the face height, just before the ellipse ends at 56 %, so the
    // gloss has no hard lower edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, fy, 0, fy + fh * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    Ellipse(cr, fx + fw / 2, fy + fh * 0.16, fw * 0.58, fh * 0.40);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern; ours has to be released here or it
    // leaks.
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
  // The outline is drawn in by 1.5 to keep the rim light on the face. Its width is 2.3 at a side
  // of 192 and never falls below 1.5, which keeps it visible on small keys.
  shape(cr, fx + 1.5, fy + 1.5, fw - 3, fh - 3);
  SetColor(cr, pal::kWhite, 0.28);
  cairo_set_line_width(cr, std::max(1.5, s * 0.012));
  cairo_stroke(cr);
  if (ofx) *ofx = fx;
  if (ofy) *ofy = fy;
  if (ofw) *ofw = fw;
  if (ofh) *ofh = fh;
}

namespace {

// Side in pixels of the square letter tiles, with or without a letter on them.
constexpr int kTile = 256;

// ---------------------------------------------------------------- letters

struct LetterCode {
  char32_t ch;
};

// The 32 letters of the Persian alphabet and alef madda, then the Arabic
// forms that may turn up in dictionary words, and the hamza and tanwin
// letters a board word is spelled with.
const std::vector<char32_t>& LetterCodes() {
  // Built on the first call and shared afterwards, so callers can loop over the reference. Each of
  // the 40 codes yields two pictures, a tile and a bare glyph; a code listed twice would register
  // the same names twice.
  static const std::vector<char32_t> codes = {
      0x0627, 0x0628, 0x067E, 0x062A, 0x062B, 0x062C, 0x0686, 0x062D, 0x062E, 0x062F, 0x0630,
      0x0631, 0x0632, 0x0698, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A,
      0x0641, 0x0642, 0x06A9, 0x06AF, 0x0644, 0x0645, 0x0646, 0x0648, 0x0647, 0x06CC, 0x0622,
      0x064A, 0x0643, 0x0626, 0x0629, 0x0623, 0x0624,
      // Alef with tanwin (لطفاً), one board tile as the face draws it.
      0xFD3D};
  return codes;
}

// Builds a picture name from the code point, in upper-case hex padded to four digits: "letter_"
// with 0x0628 gives "letter_0628". The buffer holds 31 characters, and a longer name would be cut
// off.
std::string HexName(const char* prefix, char32_t ch) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%04X", prefix, static_cast<unsigned>(ch));
  return buf;
}

// The tray tile: a cream disc with a sand lip, lit from above.
void DrawTile(cairo_t* cr, int w, int h, bool selected, double* cx, double* cy, double* r) {
  // Selection changes colours alone. The geometry is the same, so one tile picture can replace the
  // other without a jump.
  const Rgb face = selected ? pal::kSaffron : pal::kCream;
  const double m = w * 0.08;
  const double lip = w * 0.05;
  const double rr = (w - 2 * m) / 2;
  // At 256 pixels the radius is 107.5 and the centre (128, 124.2). The disc sits a little above
  // the middle to make room for the lip, whose lowest point is about 244.
  const double x0 = w / 2.0, y0 = m + rr - lip * 0.3;
  SoftShadow(
      cr, w, h, [&](cairo_t* c) { Circle(c, x0, y0 + lip, rr); cairo_fill(c); }, 0, w * 0.02, w / 22, 0.35);
  // The lower disc forms the lip: once the face covers it, a crescent along the bottom stays
  // visible.
  Circle(cr, x0, y0 + lip, rr);
  SetColor(cr, selected ? pal::kSaffronDeep : pal::kSandDeep);
  cairo_fill(cr);
  Circle(cr, x0, y0, rr);
  FillVertical(cr, y0 - rr, Lighter(face, selected ? 0.35 : 0.6), y0 + rr, selected ? face : pal::kSand);
  // Soft inner ring gives the disc a pressed-in centre for the glyph.
  Circle(cr, x0, y0, rr * 0.86);
  FillRadial(cr, x0, y0 - rr * 0.2, rr * 0.9, Lighter(face, 0.7), selected ? face : pal::kCream, 0.9, 0.0);
  Circle(cr, x0, y0, rr - 2);
  SetColor(cr, pal::kWhite, 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  *cx = x0;
  *cy = y0;
  *r = rr;
}

void AddLetters(PictureSet& set, const Fonts& fonts) {
  for (char32_t ch : LetterCodes()) {
    // The letter is placed by the centre and radius DrawTile reports, because the disc's centre is
    // higher than the picture's.
    set.Add(HexName("letter_", ch), kTile, kTile, [&](cairo_t* cr, int w, int h) {
      double cx, cy, r;
      DrawTile(cr, w, h, false, &cx, &cy, &r);
      SetColor(cr, pal::kInk);
      fonts.DrawCentred(cr, ch, cx, cy, r * 1.25, r * 1.3, r * 1.25, r * 0.8);
    });
  }
  // The bare glyphs in white, for board cells and any tint the game gives.
  for (char32_t ch : LetterCodes()) {
    // With no disc beneath it, the glyph is centred on the picture itself.
    set.Add(HexName("glyph_", ch), 128, 128, [&](cairo_t* cr, int w, int h) {
      SetColor(cr, pal::kWhite);
      fonts.DrawCentred(cr, ch, w / 2.0, h / 2.0, w * 0.7, w * 0.8, h * 0.78, w * 0.42);
    });
  }
  set.Add("letter_tile", kTile, kTile, [](cairo_t* cr, int w, int h) {
    // DrawTile writes through these pointers without checking them, so they must be passed even
    // though the values are not used here.
    double cx, cy, r;
    DrawTile(cr, w, h, false, &cx, &cy, &r);
  });
  set.Add("letter_tile_selected", kTile, kTile, [](cairo_t* cr, int w, int h) {
    double cx, cy, r;
    DrawTile(cr, w, h, true, &cx, &cy, &r);
  });
}

// ---------------------------------------------------------------- cells

void AddCells(PictureSet& set) {
  // Shared by the plain and the found cell, which differ in three colours. At 128 pixels the
  // margin is 7.7 and the lip 6.4, leaving a face of 112.6 x 106.2.
  auto cell = [](cairo_t* cr, int w, int h, Rgb top, Rgb bottom, Rgb lipColour) {
    const double m = w * 0.06, lip = w * 0.05, fw = w - 2 * m, fh = h - 2 * m - lip;
    // The factor applies to the shorter side, here the height, so the corners have a radius of
    // about 25.
    Shape s = RoundedShape(0.24);
    s(cr, m, m + lip, fw, fh);
    SetColor(cr, lipColour);
    cairo_fill(cr);
    s(cr, m, m, fw, fh);
    FillVertical(cr, m, top, m + fh, bottom);
    s(cr, m + 1.5, m + 1.5, fw - 3, fh - 3);
    SetColor(cr, pal::kWhite, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  };
  set.Add("cell", 128, 128, [&](cairo_t* cr, int w, int h) {
    cell(cr, w, h, Hex(0xFFFDF7), Hex(0xF4E8D2), Rgb{0.78, 0.68, 0.52});
  });
  set.Add("cell_found", 128, 128, [&](cairo_t* cr, int w, int h) {
    cell(cr, w, h, Lighter(pal::kTurquoise, 0.15), pal::kTeal, pal::kTealDeep);
  });
  // Crossword grid square: white so the game's colour marks it.
  set.Add("crossword_cell", 96, 96, [](cairo_t* cr, int w, int h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 14);
    FillVertical(cr, 4, pal::kWhite, h - 4, Hex(0xECECEC));
  });
}

// ---------------------------------------------------------------- icons

// Icons live in a box from -50 to 50 and are drawn in the current colour.
using Icon = std::function<void(cairo_t*, Rgb face)>;

// Strokes and uses up the current path. The round caps reach half the width past each end, so an
// icon's line must stop that much short of where it should appear to end.
void Stroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// "Next" in a right-to-left game points left, the way the reading goes.
void IconArrowNext(cairo_t* cr, Rgb) {
  // The shaft stops just short of the head's tip at -28, and the round join carries the tip on to
  // about -34.5, well inside the icon box.
  cairo_move_to(cr, 28, 0);
  cairo_line_to(cr, -26, 0);
  cairo_move_to(cr, -4, -24);
  cairo_line_to(cr, -28, 0);
  cairo_line_to(cr, -4, 24);
  Stroke(cr, 13);
}

// The arc runs clockwise from (2, -18) at the top, round the right side, to (2, 30) at the bottom.
// That is why the two straight lines lie at y = 30 and y = -18.
void IconBack(cairo_t* cr, Rgb) {
  // A return arrow curling back to the left.
  cairo_arc(cr, 2, 6, 24, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, -16, 30);
  cairo_move_to(cr, 2, -18);
  cairo_line_to(cr, -26, -18);
  Stroke(cr, 12);
  // The filled head, with its tip at -36, covers the rounded end of the upper line.
  cairo_move_to(cr, -36, -18);
  cairo_line_to(cr, -16, -36);
  cairo_line_to(cr, -16, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void IconBulb(cairo_t* cr, Rgb) {
  // The glass is an arc of about 259 degrees, open at the bottom. The lines to y = 16 close it
  // with a neck 20 wide.
  cairo_arc(cr, 0, -10, 24, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, 10, 16);
  cairo_line_to(cr, -10, 16);
  cairo_close_path(cr);
  cairo_fill(cr);
  RoundedRect(cr, -11, 20, 22, 6, 3);
  RoundedRect(cr, -9, 29, 18, 6, 3);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // The five rays point at 180, 225, 270, 315 and 360 degrees, a fan over the upper half. They
    // are measured from the glass centre at y = -10 and begin 10 units outside the glass.
    const double a = M_PI * (1.0 + 0.25 * i);
    cairo_move_to(cr, std::cos(a) * 34, -10 + std::sin(a) * 34);
    cairo_line_to(cr, std::cos(a) * 43, -10 + std::sin(a) * 43);
  }
  Stroke(cr, 6);
}

// Fills a triangle whose tip lies size ahead of (x, y) and whose base lies half of size behind it.
// Angle 0 points right and larger angles turn clockwise, since y grows downwards. The path is used
// up by the fill.
void Arrowhead(cairo_t* cr, double x, double y, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, size, 0);
  cairo_line_to(cr, -size * 0.5, -size * 0.8);
  cairo_line_to(cr, -size * 0.5, size * 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconShuffle(cairo_t* cr, Rgb face) {
  // A lane runs level, crosses to the other height in an S curve and runs level again. Both
  // control points sit at x = 2, which keeps the ends of the curve horizontal.
  auto lane = [&](double y0, double y1) {
    cairo_move_to(cr, -34, y0);
    cairo_line_to(cr, -18, y0);
    cairo_curve_to(cr, 2, y0, 2, y1, 20, y1);
    cairo_line_to(cr, 24, y1);
  };
  lane(24, -22);
  Stroke(cr, 10);
  // Gap where the lanes cross so both read.
  SetColor(cr, face);
  // The second lane is stroked 20 wide in the face colour and then 10 wide in white, which leaves
  // a gap of 5 on each side where it crosses the first. The order matters: drawn earlier, the gap
  // would not cut the other lane.
  lane(-22, 24);
  Stroke(cr, 20);
  SetColor(cr, pal::kWhite);
  lane(-22, 24);
  Stroke(cr, 10);
  Arrowhead(cr, 32, -22, 0, 14);
  Arrowhead(cr, 32, 24, 0, 14);
}

void IconGear(cairo_t* cr, Rgb) {
  const int teeth = 8;
  cairo_new_path(cr);
  // Each tooth takes four points: two on the outer radius of 40, then two on the inner radius of
  // 29.
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = (i / double(teeth * 4)) * 2 * M_PI - M_PI / 2;
    const int phase = i % 4;
    const double r = (phase == 0 || phase == 1) ? 40 : 29;
    // The offsets push the two points of a top, or of a valley, apart. A top then spans about 0.34
    // radians instead of 0.20, and the flank shrinks to about 0.06, which makes the teeth steep.
    const double off = (phase == 0 || phase == 2) ? -0.07 : 0.07;
    const double aa = a + off;
    if (i == 0)
      cairo_move_to(cr, std::cos(aa) * r, std::sin(aa) * r);
    else
      cairo_line_to(cr, std::cos(aa) * r, std::sin(aa) * r);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hole runs against the direction of the outline, so under the default winding rule the two
  // cancel and the middle stays empty. The new sub-path before it prevents a line from the outline
  // to the hole.
  cairo_arc_negative(cr, 0, 0, 13, 0, -2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void IconNote(cairo_t* cr, Rgb) {
  Ellipse(cr, -16, 24, 12, 9);
  Ellipse(cr, 20, 16, 12, 9);
  cairo_fill(cr);
  // Each stem rises along the right side of its note head, and the slanted beam below joins the
  // tops.
  cairo_move_to(cr, -6, 22);
  cairo_line_to(cr, -6, -26);
  cairo_move_to(cr, 30, 14);
  cairo_line_to(cr, 30, -34);
  Stroke(cr, 7);
  cairo_move_to(cr, -9, -28);
  cairo_line_to(cr, 33, -38);
  cairo_line_to(cr, 33, -24);
  cairo_line_to(cr, -9, -14);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void IconSpeaker(cairo_t* cr, Rgb) {
  cairo_move_to(cr, -38, -12);
  cairo_line_to(cr, -24, -12);
  cairo_line_to(cr, -4, -30);
  cairo_line_to(cr, -4, 30);
  cairo_line_to(cr, -24, 12);
  cairo_line_to(cr, -38, 12);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  // The stroke rounds the corners and widens the outline by 3. Preserving the path lets the fill
  // use it again.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void IconSoundOn(cairo_t* cr, Rgb f) {
  IconSpeaker(cr, f);
  cairo_arc(cr, 2, 0, 18, -M_PI / 4, M_PI / 4);
  // The waves are stroked one by one because a second arc added to the same path would be joined
  // to the first by a straight line.
  Stroke(cr, 7);
  cairo_arc(cr, 2, 0, 33, -M_PI / 4, M_PI / 4);
  Stroke(cr, 7);
}

void IconSoundOff(cairo_t* cr, Rgb f) {
  IconSpeaker(cr, f);
  cairo_move_to(cr, 12, -14);
  cairo_line_to(cr, 38, 12);
  cairo_move_to(cr, 38, -14);
  cairo_line_to(cr, 12, 12);
  Stroke(cr, 8);
}

// Draws the bar twice, 20 wide in the face colour and 8 wide in white, so a gap of 6 parts it from
// the icon on each side. The face passed in has to be the button's colour, or the gap shows as a
// stripe.
void Slash(cairo_t* cr, Rgb face) {
  cairo_move_to(cr, -36, -36);
  cairo_line_to(cr, 36, 36);
  SetColor(cr, face);
  Stroke(cr, 20);
  // The first stroke used up the path, so the same line is laid down again.
  cairo_move_to(cr, -36, -36);
  cairo_line_to(cr, 36, 36);
  SetColor(cr, pal::kWhite);
  Stroke(cr, 8);
}

void IconCross(cairo_t* cr, Rgb) {
  cairo_move_to(cr, -24, -24);
  cairo_line_to(cr, 24, 24);
  cairo_move_to(cr, 24, -24);
  cairo_line_to(cr, -24, 24);
  Stroke(cr, 14);
}

void IconCheck(cairo_t* cr, Rgb) {
  cairo_move_to(cr, -30, 2);
  cairo_line_to(cr, -9, 23);
  cairo_line_to(cr, 30, -21);
  Stroke(cr, 14);
}

void IconChest(cairo_t* cr, Rgb face) {
  // Lid.
  cairo_move_to(cr, -38, -4);
  cairo_curve_to(cr, -38, -36, 38, -36, 38, -4);
  cairo_close_path(cr);
  cairo_fill(cr);
  RoundedRect(cr, -38, 0, 76, 36, 6);
  cairo_fill(cr);
  SetColor(cr, Darker(face, 0.1));
  // The seam spans y = -4 to 1 and hides the gap between the lid, which ends at -4, and the box,
  // which starts at 0.
  cairo_rectangle(cr, -38, -4, 76, 5);
  cairo_fill(cr);
  RoundedRect(cr, -9, -10, 18, 22, 4);
  SetColor(cr, pal::kSaffron);
  cairo_fill(cr);
  Circle(cr, 0, 0, 3.5);
  SetColor(cr, Darker(face, 0.3));
  cairo_fill(cr);
  // White is set again so that anything drawn after this icon starts from the usual icon colour.
  SetColor(cr, pal::kWhite);
}

void IconChat(cairo_t* cr, Rgb face) {
  RoundedRect(cr, -38, -32, 76, 52, 18);
  cairo_fill(cr);
  // The tail starts at y = 16 and 18, above the bubble's lower edge at 20, so the two merge
  // without a seam.
  cairo_move_to(cr, -18, 16);
  cairo_line_to(cr, -26, 38);
  cairo_line_to(cr, 2, 18);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColor(cr, face);
  // Painted in the face colour, the three dots look like holes in the bubble.
  for (int i = -1; i <= 1; ++i) Circle(cr, i * 18, -6, 5.5);
  cairo_fill(cr);
  SetColor(cr, pal::kWhite);
}

void IconWheel(cairo_t* cr, Rgb face) {
  Circle(cr, 0, 0, 38);
  cairo_fill(cr);
  SetColor(cr, face);
  // Wedges 0, 2, 4 and 6 are painted, each 45 degrees wide. The white disc showing between them
  // supplies the other four sectors, and its outer 8 units form the rim.
  for (int i = 0; i < 8; i += 2) {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 30, i * M_PI / 4, (i + 1) * M_PI / 4);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  SetColor(cr, pal::kWhite);
  Circle(cr, 0, 0, 8);
  cairo_fill(cr);
  SetColor(cr, pal::kCoral);
  // The pointer starts above the wheel, whose top is at -38, and its tip at -30 reaches the edge
  // of the wedges.
  cairo_move_to(cr, -9, -46);
  cairo_line_to(cr, 9, -46);
  cairo_line_to(cr, 0, -30);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColor(cr, pal::kWhite);
}

void IconPerson(cairo_t* cr, Rgb) {
  Circle(cr, 0, -16, 17);
  cairo_fill(cr);
  cairo_move_to(cr, -34, 36);
  // With control points at y = 6 the shoulders rise to 13.5, which leaves a clear gap under the
  // head, whose lowest point is y = 1.
  cairo_curve_to(cr, -34, 6, 34, 6, 34, 36);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void IconGrid(cairo_t* cr, Rgb face) {
  const bool solid[9] = {true, true, false, false, true, true, true, false, true};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Squares of 22 at steps of 25 leave gaps of 3 and fill the range from -36 to 36 exactly.
      // The pattern above is read row by row.
      RoundedRect(cr, -36 + c * 25, -36 + r * 25, 22, 22, 4);
      if (solid[r * 3 + c]) {
        SetColor(cr, pal::kWhite);
        cairo_fill(cr);
      } else {
        SetColor(cr, pal::kWhite, 0.45);
        cairo_fill(cr);
      }
    }
  (void)face;
  SetColor(cr, pal::kWhite);
}

// Three sliders, each with its knob somewhere else.
void IconSliders(cairo_t* cr, Rgb face) {
  // Knob centres along tracks that run from -36 to 36, on rows at y = -26, 0 and 26.
  const double knob[3] = {-14, 16, -2};
  for (int i = 0; i < 3; ++i) {
    const double y = -26 + i * 26;
    RoundedRect(cr, -36, y - 4, 72, 8, 4);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
    // The fill just above emptied the path, so the arc starts fresh and no line leads to it from
    // the track.
    cairo_arc(cr, knob[i], y, 10, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  (void)face;
}

// A row of three cells, the middle one picked out by a small bulb over it.
void IconCellHint(cairo_t* cr, Rgb face) {
  for (int c = 0; c < 3; ++c) {
    // Cells start at -40, -12 and 16, which centres the middle one on x = 0, under the bulb.
    RoundedRect(cr, -40 + c * 28, 6, 24, 24, 4);
    SetColor(cr, pal::kWhite, c == 1 ? 1.0 : 0.45);
    cairo_fill(cr);
  }
  // The marker's tip at y = 2 stops 4 units above the middle cell.
  cairo_move_to(cr, 0, 2);
  cairo_line_to(cr, -8, -8);
  cairo_line_to(cr, 8, -8);
  cairo_close_path(cr);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
  cairo_arc(cr, 0, -24, 14, 0, 2 * M_PI);
  cairo_fill(cr);
  (void)face;
}

void IconConvert(cairo_t* cr, Rgb) {
  cairo_arc(cr, 0, 0, 32, M_PI * 1.15, M_PI * 1.85);
  Stroke(cr, 9);
  // The head sits near the end of the arc and points along its clockwise run. The second arc and
  // head are this pair turned by half a circle, so the two arrows chase each other.
  Arrowhead(cr, 28, -16, M_PI * 0.42, 13);
  cairo_arc(cr, 0, 0, 32, M_PI * 0.15, M_PI * 0.85);
  Stroke(cr, 9);
  Arrowhead(cr, -28, 16, M_PI * 1.42, 13);
  Circle(cr, 0, 0, 14);
  SetColor(cr, pal::kSaffron);
  cairo_fill(cr);
  Circle(cr, 0, 0, 14);
  SetColor(cr, pal::kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// Scales the icon from its 100-unit box to size and centres it on (cx, cy). The icon function is
// called twice, so it has to draw the same thing each time.
void DrawIcon(cairo_t* cr, const Icon& icon, double cx, double cy, double size, Rgb face) {
  // The icon once as a darker silhouette a little lower, then in white:
  // it lifts the icon off the face.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + (pass == 0 ? size * 0.03 : 0));
    // Scaling comes after moving, so the icon's origin lands on the centre. On a 192 button the
    // size is about 92.5, a scale of 0.925.
    cairo_scale(cr, size / 100.0, size / 100.0);
    // The icon is drawn on a transparent layer, which also contains any colour, width or cap it
    // sets.
    cairo_push_group(cr);
    SetColor(cr, pal::kWhite);
    icon(cr, face);
    if (pass == 0) {
      cairo_pattern_t* g = cairo_pop_group(cr);
      SetColor(cr, Darker(face, 0.5), 0.4);
      // A mask takes just the layer's opacity, so coloured parts of the icon become the same dark
      // tone. Masking the finished layer once also keeps overlapping strokes from showing as
      // darker patches.
      cairo_mask(cr, g);
      // Popping the group hands its pattern to us, so it must be released.
      cairo_pattern_destroy(g);
    } else {
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
}

// The button's colour is also handed to the icon as its face, which makes the gaps an icon paints
// disappear into the button.
void AddRoundButton(PictureSet& set, const std::string& name, Rgb colour, const Icon& icon, int size = 192) {
  set.Add(name, size, size, [&](cairo_t* cr, int w, int h) {
    double fx, fy, fw, fh;
    DrawRaised(cr, w, h, DiscShape(), colour, &fx, &fy, &fw, &fh);
    // The centre comes from the face and not from the picture, as the edge and shadow take up more
    // room below. The icon box is 56 % of the face width.
    DrawIcon(cr, icon, fx + fw / 2, fy + fh / 2, fw * 0.56, colour);
  });
}

void AddButtons(PictureSet& set) {
  const Rgb off = Hex(0x8A9BA0);
  AddRoundButton(set, "button_next", pal::kGreen, IconArrowNext);
  AddRoundButton(set, "button_hint", pal::kSaffron, IconBulb);
  AddRoundButton(set, "button_hint_cell", pal::kSaffronDeep, IconCellHint);
  // The word outcome's marks, each its own shape: a tick, a cross, the arrow
  // back of a repeat and the chest of the bank.
  AddRoundButton(set, "mark_board_word", pal::kGreen, IconCheck, 96);
  AddRoundButton(set, "mark_not_a_word", pal::kCoral, IconCross, 96);
  AddRoundButton(set, "mark_repeat", Hex(0x6F8496), IconBack, 96);
  AddRoundButton(set, "mark_bonus_word", pal::kPlum, IconChest, 96);
  AddRoundButton(set, "button_options", pal::kTeal, IconSliders);
  AddRoundButton(set, "button_move", pal::kTurquoise, IconShuffle);
  AddRoundButton(set, "button_settings", pal::kTeal, IconGear);
  AddRoundButton(set, "button_music_on", pal::kTeal, IconNote);
  // The slash is given the same grey as the button, so its gap blends with the face around the
  // note.
  AddRoundButton(set, "button_music_off", off, [off](cairo_t* cr, Rgb f) {
    IconNote(cr, f);
    Slash(cr, off);
  });
  AddRoundButton(set, "button_sound_on", pal::kTeal, IconSoundOn);
  AddRoundButton(set, "button_sound_off", off, IconSoundOff);
  AddRoundButton(set, "button_bank", pal::kPlum, IconChest);
  AddRoundButton(set, "button_close", pal::kCoral, IconCross, 144);
  AddRoundButton(set, "button_yes", pal::kGreen, IconCheck);
  AddRoundButton(set, "button_no", Hex(0x6F8496), IconCross);
  AddRoundButton(set, "button_back", pal::kTeal, IconBack);
  AddRoundButton(set, "button_contact", pal::kTurquoise, IconChat);
  AddRoundButton(set, "button_wheel", pal::kCoral, IconWheel);
  AddRoundButton(set, "button_login", pal::kTealDeep, IconPerson);
  AddRoundButton(set, "button_crossword", pal::kPlum, IconGrid);
  AddRoundButton(set, "button_convert", pal::kSaffronDeep, IconConvert);

  // No icon goes on these wide buttons, so the face rectangle is not asked for. Here the shorter
  // side of 220 gives a face about 179 high, with ends of radius 90.
  set.Add("button_start", 640, 220, [](cairo_t* cr, int w, int h) {
    DrawRaised(cr, w, h, PillShape(), pal::kSaffron);
  });
  set.Add("button_plain", 520, 170, [](cairo_t* cr, int w, int h) {
    DrawRaised(cr, w, h, PillShape(), pal::kTurquoise);
  });
  // A plain button for an answer that cannot be taken back.
  set.Add("button_plain_warn", 520, 170, [](cairo_t* cr, int w, int h) {
    DrawRaised(cr, w, h, PillShape(), pal::kCoral);
  });
  // The shorter side is the width of 100, so the face is 86 x 105.5 and its corners have a radius
  // of about 19.
  set.Add("key", 100, 124, [](cairo_t* cr, int w, int h) {
    DrawRaised(cr, w, h, RoundedShape(0.22), pal::kCream);
  });
}

// ---------------------------------------------------------------- coin, wheel

void DrawCoin(cairo_t* cr, double cx, double cy, double r) {
  // The coin reaches 1.08 r below its centre because of the lowered edge disc; callers have to
  // leave room for it.
  const Rgb gold = Hex(0xF6C445), deep = Hex(0xC98A12);
  Circle(cr, cx, cy + r * 0.08, r);
  SetColor(cr, Darker(deep, 0.15));
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  FillVertical(cr, cy - r, Lighter(gold, 0.35), cy + r, deep);
  // This ring runs from dark to light, the reverse of the disc around it, so the middle looks
  // sunken.
  Circle(cr, cx, cy, r * 0.78);
  FillVertical(cr, cy - r, deep, cy + r, Lighter(gold, 0.2));
  Circle(cr, cx, cy, r * 0.7);
  FillVertical(cr, cy - r, Lighter(gold, 0.3), cy + r, gold);
  // An eight-pointed star, a common motif of Persian tiles.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Two squares, one turned by 45 degrees, make the star. Restoring the rotation does not remove
  // them from the path, so both are filled together below.
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, k * M_PI / 4);
    cairo_rectangle(cr, -r * 0.33, -r * 0.33, r * 0.66, r * 0.66);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  SetColor(cr, deep, 0.55);
  // The squares overlap in the middle. The winding rule fills that part once with the rest, while
  // the even-odd rule would leave it empty.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  // Shine.
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  // The shine is a slanted band across the upper left. Its corners lie about 0.91 r from the
  // centre, so it ends on the rim.
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.1);
  cairo_line_to(cr, cx - r * 0.1, cy - r * 0.9);
  cairo_line_to(cr, cx + r * 0.15, cy - r * 0.9);
  cairo_line_to(cr, cx - r * 0.9, cy + r * 0.15);
  cairo_close_path(cr);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

void AddCoinWheel(PictureSet& set) {
  set.Add("coin", 128, 128, [](cairo_t* cr, int w, int h) {
    SoftShadow(cr, w, h, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0 + 6, w * 0.42); cairo_fill(c); }, 0, 0, 5, 0.3);
    // The centre is raised by 3 to balance the edge and shadow below: with a radius of 53.8, the
    // coin ends at about row 119 of 128.
    DrawCoin(cr, w / 2.0, h / 2.0 - 3, w * 0.42);
  });

  set.Add("wheel", 1024, 1024, [](cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, R = w * 0.47;
    SoftShadow(cr, w, h, [&](cairo_t* c) { Circle(c, cx, cy + 10, R); cairo_fill(c); }, 0, 0, 16, 0.4);
    // Gold rim.
    Circle(cr, cx, cy, R);
    FillVertical(cr, cy - R, Hex(0xFFE08A), cy + R, Hex(0xC6860E));
    // This dark disc is slightly larger than the sectors at 0.88 R, so a thin line of it separates
    // them from the gold.
    Circle(cr, cx, cy, R * 0.9);
    SetColor(cr, Hex(0x8C5A07));
    cairo_fill(cr);
    // Colours follow the places clockwise after sorting, so the first belongs to the place at 10
    // degrees, not to the one at 37.
    const Rgb colours[10] = {pal::kTurquoise, pal::kSaffron, pal::kCoral, pal::kTeal, pal::kCream,
                             pal::kPlum,      pal::kGreen,   pal::kSaffronDeep, Hex(0x3E8FC9), pal::kSand};
    const double Rin = R * 0.88;
    // The game stops the disc with one of ten places under the pointer, 37
    // degrees apart (37, 74, ... 333, and 370 read as 10), clockwise from
    // the top. Each sector is the part of the disc nearest to its place, so
    // the pointer at rest stands in the middle of one.
    double places[10];
    for (int k = 1; k <= 10; ++k) places[k - 1] = (37 * k) % 360;
    // Sorting gives 10, 37, 74 and so on to 333. The borders below are halfway between neighbours
    // in the list, so the order must follow the circle.
    std::sort(std::begin(places), std::end(places));
    // Turns degrees clockwise from the top into the angles the drawing library uses, where 0
    // points right.
    auto at = [](double degrees) { return -M_PI / 2 + degrees * M_PI / 180; };
    auto border = [&](int i) {  // between place i - 1 and place i
      // The first place has its neighbour across the top: 333 - 360 = -27, so its border is (-27 +
      // 10) / 2 = -8.5. The next border is 23.5, which makes that sector 32 degrees wide.
      const double before = i == 0 ? places[9] - 360 : places[i - 1];
      return (before + places[i]) / 2;
    };
    for (int i = 0; i < 10; ++i) {
      // The last sector ends at the first border plus a full turn, 351.5, so its end angle stays
      // above its start.
      const double a0 = at(border(i)), a1 = at(i == 9 ? border(0) + 360 : border(i + 1));
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, Rin, a0, a1);
      cairo_close_path(cr);
      FillRadial(cr, cx, cy, Rin, Lighter(colours[i], 0.35), colours[i]);
      // A small coin near the rim, on the place.
      const double am = at(places[i]);
      DrawCoin(cr, cx + std::cos(am) * Rin * 0.78, cy + std::sin(am) * Rin * 0.78, Rin * 0.075);
    }
    // Dividers last so no sector covers half of one.
    for (int i = 0; i < 10; ++i) {
      const double a0 = at(border(i));
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a0) * Rin, cy + std::sin(a0) * Rin);
    }
    // The ten lines are stroked as one path, so the translucent white does not build up where they
    // meet in the centre.
    SetColor(cr, pal::kWhite, 0.85);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Studs on the rim between the lights.
    for (int i = 0; i < 20; ++i) {
      // Twenty studs 18 degrees apart, shifted by half a step so that the first stands at 9
      // degrees.
      const double a = -M_PI / 2 + (i + 0.5) * 2 * M_PI / 20;
      Circle(cr, cx + std::cos(a) * R * 0.945, cy + std::sin(a) * R * 0.945, R * 0.018);
      SetColor(cr, Hex(0xFFF1C4));
      cairo_fill(cr);
    }
    // Hub.
    Circle(cr, cx, cy, R * 0.16);
    // The hub goes on last and covers the point where sectors and dividers meet.
    FillVertical(cr, cy - R * 0.16, Hex(0xFFE08A), cy + R * 0.16, Hex(0xC6860E));
    Circle(cr, cx, cy, R * 0.11);
    FillVertical(cr, cy - R * 0.11, pal::kCream, cy + R * 0.11, pal::kSand);
    Circle(cr, cx, cy, R * 0.05);
    SetColor(cr, pal::kSaffronDeep);
    cairo_fill(cr);
  });

  set.Add("wheel_pointer", 128, 176, [](cairo_t* cr, int w, int h) {
    // The outline goes from the tip at the bottom up the left side, over a half circle and down
    // the right. dy lowers the whole of it, so the shadow can use the same path.
    auto path = [&](cairo_t* c, double dy) {
      cairo_move_to(c, w / 2.0, h - 10 + dy);
      // The curve ends at 0.08 of the width, exactly where the half circle begins (0.5 - 0.42), so
      // the two join without a step.
      cairo_curve_to(c, w * 0.2, h * 0.55 + dy, w * 0.08, h * 0.42 + dy, w * 0.08, h * 0.33 + dy);
      cairo_arc(c, w / 2.0, h * 0.33 + dy, w * 0.42, M_PI, 2 * M_PI);
      cairo_curve_to(c, w * 0.92, h * 0.42 + dy, w * 0.8, h * 0.55 + dy, w / 2.0, h - 10 + dy);
      cairo_close_path(c);
    };
    SoftShadow(cr, w, h, [&](cairo_t* c) { path(c, 4); cairo_fill(c); }, 0, 0, 6, 0.35);
    path(cr, 0);
    FillVertical(cr, 0, Hex(0xFFE08A), h, Hex(0xC6860E));
    cairo_save(cr);
    // Moving, scaling and moving back shrinks the outline to 80 % about a point in the head, which
    // leaves a gold border around the coral.
    cairo_translate(cr, w / 2.0, h * 0.36);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -w / 2.0, -h * 0.36);
    path(cr, 0);
    cairo_restore(cr);
    // The scale is gone by now, so the gradient spans the full picture height while the path keeps
    // its smaller size.
    FillVertical(cr, 0, Lighter(pal::kCoral, 0.25), h, pal::kCoralDeep);
    Circle(cr, w / 2.0, h * 0.33, w * 0.12);
    SetColor(cr, pal::kCream);
    cairo_fill(cr);
  });

  auto light = [](cairo_t* cr, int w, int h, bool on) {
    const double cx = w / 2.0, cy = h / 2.0;
    // The halo belongs to the lit lamp alone. The housing and glass below have the same size in
    // both states, so switching does not move the lamp.
    if (on) {
      Circle(cr, cx, cy, w * 0.5);
      FillRadial(cr, cx, cy, w * 0.5, Hex(0xFFF3B0), Hex(0xFFD54F), 0.9, 0.0);
    }
    Circle(cr, cx, cy, w * 0.24);
    SetColor(cr, Hex(0x8C5A07));
    cairo_fill(cr);
    Circle(cr, cx, cy, w * 0.2);
    if (on)
      FillRadial(cr, cx - w * 0.05, cy - w * 0.05, w * 0.22, pal::kWhite, Hex(0xFFD54F));
    else
      FillRadial(cr, cx - w * 0.05, cy - w * 0.05, w * 0.22, Hex(0xB8A98A), Hex(0x6E604A));
  };
  set.Add("wheel_light_on", 64, 64, [&](cairo_t* cr, int w, int h) { light(cr, w, h, true); });
  set.Add("wheel_light_off", 64, 64, [&](cairo_t* cr, int w, int h) { light(cr, w, h, false); });
}

// ---------------------------------------------------------------- small bits

void AddBits(PictureSet& set) {
  set.Add("particle", 64, 64, [](cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    Circle(cr, cx, cy, w * 0.45);
    FillRadial(cr, cx, cy, w * 0.45, pal::kWhite, pal::kWhite, 0.55, 0.0);
    cairo_move_to(cr, cx, cy - w * 0.46);
    // Each pass draws a curve from one point of the star to the next, a quarter turn on. Both
    // control points lie close to the centre, at 0.07 of the width, which pulls the sides inwards
    // and leaves thin points. The fourth curve ends where the first began.
    for (int i = 0; i < 4; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 2;
      const double b = a + M_PI / 4;
      const double c = a + M_PI / 2;
      cairo_curve_to(cr, cx + std::cos(b) * w * 0.07, cy + std::sin(b) * w * 0.07, cx + std::cos(b) * w * 0.07,
                     cy + std::sin(b) * w * 0.07, cx + std::cos(c) * w * 0.46, cy + std::sin(c) * w * 0.46);
    }
    cairo_close_path(cr);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
  });

  set.Add("glow", 256, 256, [](cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2.0);
    // Opacity starts at 0 in the centre, peaks at 0.55 at 45 % of the radius and returns to 0 at
    // the rim. The result is a ring of light with a clear middle.
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 0.95, 0.7, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.9, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 0.85, 0.4, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 0.8, 0.3, 0.0);
    Circle(cr, cx, cy, w / 2.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Rays so the turning of the glow can be seen.
    for (int i = 0; i < 12; ++i) {
      // Twelve rays stand 30 degrees apart, each about 10 degrees wide.
      const double a = i * M_PI / 6;
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, w * 0.5, a - 0.09, a + 0.09);
      cairo_close_path(cr);
    }
    // The rays fade from 0.45 to nothing at the rim. Inside the starting radius of 51 pixels the
    // first stop simply continues, so they keep 0.45 there.
    cairo_pattern_t* q = cairo_pattern_create_radial(cx, cy, w * 0.2, cx, cy, w / 2.0);
    cairo_pattern_add_color_stop_rgba(q, 0, 1, 0.95, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(q, 1, 1, 0.95, 0.7, 0.0);
    cairo_set_source(cr, q);
    // One fill for the whole set keeps the rays from adding up near the centre, where they come
    // together.
    cairo_fill(cr);
    cairo_pattern_destroy(q);
  });

  set.Add("bar_back", 512, 64, [](cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    FillVertical(cr, 2, Darker(pal::kTealDeep, 0.35), h, pal::kTealDeep, 0.85);
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    SetColor(cr, pal::kWhite, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  set.Add("bar_fill", 512, 64, [](cairo_t* cr, int w, int h) {
    // Inset by 6 where the back is inset by 2. Laid over each other at the same size, the fill
    // leaves a rim of 4 pixels.
    RoundedRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0);
    FillVertical(cr, 6, Hex(0xFFE38A), h - 6, pal::kSaffronDeep);
    // The highlight's corner factor of 0.16 is half its height factor of 0.32, so its ends are
    // round.
    RoundedRect(cr, 16, 10, w - 32, (h - 12) * 0.32, (h - 12) * 0.16);
    SetColor(cr, pal::kWhite, 0.45);
    cairo_fill(cr);
  });

  set.Add("panel", 900, 1200, [](cairo_t* cr, int w, int h) {
    const double m = 36;
    SoftShadow(cr, w, h, [&](cairo_t* c) { RoundedRect(c, m, m + 10, w - 2 * m, h - 2 * m, 72); cairo_fill(c); }, 0,
               0, 18, 0.35);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 72);
    FillVertical(cr, m, pal::kTeal, h - m, pal::kTealDeep);
    // The cream sheet lies 18 inside the teal one, which leaves a teal border of that width. The
    // corner radii shrink from 72 to 56 to 44 so that the nested outlines stay roughly parallel.
    RoundedRect(cr, m + 18, m + 18, w - 2 * m - 36, h - 2 * m - 36, 56);
    FillVertical(cr, m, Hex(0xFFFCF4), h - m, pal::kSand);
    RoundedRect(cr, m + 34, m + 34, w - 2 * m - 68, h - 2 * m - 68, 44);
    SetColor(cr, pal::kSandDeep, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
    cairo_stroke(cr);
    // Dashes stay set on the context, so they are switched off for whatever is stroked next.
    cairo_set_dash(cr, nullptr, 0, 0);
  });

  // Near-white so the game's outcome colour tints it.
  set.Add("word_label_bg", 512, 128, [](cairo_t* cr, int w, int h) {
    SoftShadow(cr, w, h, [&](cairo_t* c) { RoundedRect(c, 10, 14, w - 20, h - 24, (h - 24) / 2.0); cairo_fill(c); },
               0, 0, 6, 0.25);
    // The label lies 6 above its shadow outline, and the radius of half its height gives it round
    // ends.
    RoundedRect(cr, 10, 8, w - 20, h - 24, (h - 24) / 2.0);
    FillVertical(cr, 8, pal::kWhite, h - 16, Hex(0xE6E6E6));
    RoundedRect(cr, 12, 10, w - 24, h - 28, (h - 28) / 2.0);
    SetColor(cr, pal::kWhite, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });

  set.Add("tray_back", 720, 720, [](cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w * 0.47;
    SoftShadow(cr, w, h, [&](cairo_t* c) { Circle(c, cx, cy + 8, r); cairo_fill(c); }, 0, 0, 14, 0.25);
    Circle(cr, cx, cy, r);
    FillVertical(cr, cy - r, Hex(0xFFFDF6), cy + r, pal::kSand, 0.9);
    // The ring lies 14 inside the disc's edge and follows its curve.
    Circle(cr, cx, cy, r - 14);
    SetColor(cr, pal::kSandDeep, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
}

}  // namespace

// Fonts are needed for the letters alone; the other pictures carry no text.
void DrawUiPictures(PictureSet& set, const Fonts& fonts) {
  AddLetters(set, fonts);
  AddCells(set);
  AddButtons(set);
  AddCoinWheel(set);
  AddBits(set);
}

}  // namespace assetgen
