// The main-menu backgrounds: calm, flat, layered landscapes of Iranian
// landmarks under gradient skies.
#include <cmath>
#include <functional>

#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// Canvas size of the landscapes. Helpers such as Water and Ripples read these constants instead of
// taking a size, so the landscapes must be registered with exactly this size.
constexpr int kW = 1080, kH = 1920;

// Draw `scene` and its reflection in water below `waterY`, fading with depth.
void WithReflection(cairo_t* cr, double waterY, double depth, const std::function<void(cairo_t*)>& scene) {
  // The scene is drawn once into a group, and the resulting pattern is painted twice, upright and
  // mirrored. The scene callback must draw on the context it is given.
  cairo_push_group(cr);
  scene(cr);
  cairo_pattern_t* p = cairo_pop_group(cr);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_save(cr);
  // Clipping comes before the flip, while coordinates are still upright, and keeps the mirror
  // image below the waterline.
  cairo_rectangle(cr, 0, waterY, kW, kH - waterY);
  cairo_clip(cr);
  // Together with the scale by -1 this maps y to 2 * waterY - y: with the water at 1524, a point
  // at 1500 is mirrored to 1548.
  cairo_translate(cr, 0, 2 * waterY);
  cairo_scale(cr, 1, -1);
  // Cairo ties a source to the transform in force when it is set, so the pattern has to be set
  // again after the flip.
  cairo_set_source(cr, p);
  // This gradient lives in mirrored coordinates, so waterY - depth means depth pixels below the
  // waterline on screen. For waterY 1524 and depth 1200 the alpha falls from 0.45 at the line to
  // about 0.30 at the canvas bottom, 396 pixels down.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, waterY, 0, waterY - depth);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
  // cairo_pop_group passed ownership of the pattern to this function, so it is released here after
  // both uses.
  cairo_pattern_destroy(p);
}

void Water(cairo_t* cr, double y0, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, 0, y0, kW, kH - y0);
  FillVertical(cr, y0, top, kH, bottom);
}

void Ripples(cairo_t* cr, double y0, int count, uint32_t seed) {
  Rng r{seed};
  for (int i = 0; i < count; ++i) {
    // The power pulls values between 0 and 1 towards 0, which crowds the ripples near the
    // waterline. For y0 = 1524, a draw of 0.5 becomes about 0.38 and lands near 1679 rather than
    // 1722.
    const double y = y0 + 20 + std::pow(r.Next(), 1.4) * (kH - y0 - 40);
    const double x = r.Range(0, kW), len = r.Range(40, 160);
    RoundedRect(cr, x - len / 2, y, len, 4, 2);
    SetColor(cr, pal::kWhite, r.Range(0.12, 0.3));
    cairo_fill(cr);
  }
}

// A pointed (Persian) arch opening with its springing at y and apex above.
void PointedArch(cairo_t* cr, double x, double y, double w, double bottom) {
  // The apex lies 0.75 w above the springing: an arch with y = 1170 and w = 180 peaks at 1035.
  // Callers need that much wall above y. The function builds the path and leaves filling to the
  // caller.
  const double rise = w * 0.75;
  cairo_move_to(cr, x, bottom);
  cairo_line_to(cr, x, y);
  // The sides leave the springing vertically but reach the apex at a slant, which makes the point.
  // The second curve mirrors the first, 0.35 against 0.65 of the width.
  cairo_curve_to(cr, x, y - rise * 0.6, x + w * 0.35, y - rise * 0.8, x + w / 2, y - rise);
  cairo_curve_to(cr, x + w * 0.65, y - rise * 0.8, x + w, y - rise * 0.6, x + w, y);
  cairo_line_to(cr, x + w, bottom);
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- mosque

void Minaret(cairo_t* cr, double x, double ground, double top) {
  // `top` is a reference height, not the highest point: the cap rises 40 above it and the shaft
  // starts 60 below it, so top = 330 puts the tip at 290.
  const double w = 46;
  cairo_rectangle(cr, x - w / 2, top + 60, w, ground - top - 60);
  // Light on the left and dark on the right makes the flat rectangle read as a round shaft.
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.96, 0.86, 0.68);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.64, 0.44);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 5; ++i) {  // tiled bands
    // Bands begin below the balcony and divide the rest of the shaft. With ground 1500 and top 330
    // they are 170 apart, at 530, 700, 870, 1040 and 1210.
    const double y = top + 200 + i * (ground - top - 320) / 5.0;
    cairo_rectangle(cr, x - w / 2, y, w, 16);
    SetColor(cr, pal::kTurquoise);
    cairo_fill(cr);
  }
  // Balcony.
  cairo_move_to(cr, x - w / 2, top + 150);
  cairo_line_to(cr, x - 44, top + 110);
  cairo_line_to(cr, x + 44, top + 110);
  cairo_line_to(cr, x + w / 2, top + 150);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xD9B889));
  cairo_fill(cr);
  // Rail, lantern and cap each overlap the part below by 2 pixels, so no background shows through
  // the joints. Keep these overlaps when changing an offset.
  cairo_rectangle(cr, x - 44, top + 92, 88, 20);
  SetColor(cr, pal::kTeal);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 18, top + 40, 36, 54);
  SetColor(cr, Hex(0xEBD3A8));
  cairo_fill(cr);
  // Cap.
  cairo_move_to(cr, x - 26, top + 42);
  cairo_curve_to(cr, x - 26, top + 10, x - 4, top - 10, x, top - 40);
  cairo_curve_to(cr, x + 4, top - 10, x + 26, top + 10, x + 26, top + 42);
  cairo_close_path(cr);
  FillVertical(cr, top - 40, Lighter(pal::kTurquoise, 0.3), top + 42, pal::kTeal);
}

void OnionDome(cairo_t* cr, double cx, double base, double halfW, double height) {
  cairo_move_to(cr, cx - halfW, base);
  // The first control point lies outside the base, so the outline swells slightly past halfW
  // before it draws in to the tip.
  cairo_curve_to(cr, cx - halfW * 1.25, base - height * 0.45, cx - halfW * 0.35, base - height * 0.7, cx,
                 base - height);
  cairo_curve_to(cr, cx + halfW * 0.35, base - height * 0.7, cx + halfW * 1.25, base - height * 0.45, cx + halfW,
                 base);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - halfW, 0, cx + halfW, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.80, 0.80);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 0.20, 0.66, 0.68);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.40, 0.46);
  cairo_set_source(cr, p);
  // The path is preserved because the clip below reuses it to hold the ribs inside the dome.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // Arabesque ribs.
  cairo_save(cr);
  cairo_clip(cr);
  // All seven ribs go into one path and one stroke. Stroked singly, their translucent colour would
  // build up where they meet at the tip.
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, cx + i * halfW * 0.3, base);
    cairo_curve_to(cr, cx + i * halfW * 0.42, base - height * 0.5, cx + i * halfW * 0.1, base - height * 0.8, cx,
                   base - height);
  }
  SetColor(cr, Hex(0xFFF3D6), 0.35);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_move_to(cr, cx, base - height);
  cairo_line_to(cr, cx, base - height - 70);
  SetColor(cr, pal::kSaffron);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  Circle(cr, cx, base - height - 40, 10);
  // Uses the saffron still set from the spire's stroke.
  cairo_fill(cr);
}

// Laid out symmetrically about x = 540, with the minarets 290 to either side, and painted from
// back to front. DrawShahadari passes it to WithReflection, so whatever is added here appears in
// the water too.
void Mosque(cairo_t* cr) {
  const double ground = 1500;
  Minaret(cr, 250, ground, 330);
  Minaret(cr, 830, ground, 330);
  // Drum and dome behind the portal.
  cairo_rectangle(cr, 380, 880, 320, 300);
  FillVertical(cr, 880, Hex(0xEAD2A6), 1180, Hex(0xCFAE7E));
  for (int i = 0; i < 6; ++i) {
    PointedArch(cr, 398 + i * 50, 960, 30, 1010);
    SetColor(cr, pal::kTealDeep, 0.8);
    cairo_fill(cr);
  }
  // The dome's base at 890 sits 10 pixels inside the drum, which starts at 880. Its tip comes to
  // 560 and the spire to 490.
  OnionDome(cr, 540, 890, 190, 330);
  // Hall.
  cairo_rectangle(cr, 150, 1180, 780, ground - 1180);
  FillVertical(cr, 1180, Hex(0xF0DCB5), ground, Hex(0xD4B285));
  cairo_rectangle(cr, 150, 1180, 780, 18);
  SetColor(cr, pal::kTurquoise);
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 3; ++i) {
      // Leaves room for the portal at 400 to 680: the left arches end at 390 and the right ones
      // begin at 690. Both rows stay 30 pixels inside the hall's outer edges.
      const double x = side == 0 ? 180 + i * 78 : 690 + i * 78;
      PointedArch(cr, x, 1320, 54, ground - 20);
      SetColor(cr, pal::kTealDeep, 0.85);
      cairo_fill(cr);
    }
  // Portal (iwan).
  cairo_rectangle(cr, 400, 1000, 280, ground - 1000);
  FillVertical(cr, 1000, Hex(0xF3E1BF), ground, Hex(0xD6B78A));
  cairo_rectangle(cr, 412, 1012, 256, ground - 1012);
  SetColor(cr, pal::kTeal);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  PointedArch(cr, 450, 1170, 180, ground);
  FillVertical(cr, 1030, Hex(0x1D6E7A), ground, pal::kTealDeep);
  // A darker, smaller arch within the first gives the portal its depth; its apex is at 1175
  // against 1035 for the outer one.
  PointedArch(cr, 490, 1250, 100, ground);
  SetColor(cr, Hex(0x0C3E47));
  cairo_fill(cr);
  // Steps and terrace.
  cairo_rectangle(cr, 110, ground, 860, 24);
  SetColor(cr, Hex(0xC9A678));
  cairo_fill(cr);
}

// Paints from the sky forward, each step covering parts of the earlier ones. The cypresses come
// after the reflection step and are therefore not mirrored.
void DrawShahadari(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x5FAFC4), Hex(0xB9DCD9), Hex(0xF7D9B5), Hex(0xF9E6CF)});
  StarLattice(cr, w, 1000, 160, pal::kWhite, 0.06);
  Sun(cr, 540, 640, 120, Hex(0xFFE3A6), 3.0);
  SoftCloud(cr, 190, 260, 140, 0.7);
  SoftCloud(cr, 900, 520, 110, 0.55);
  Hills(cr, w, h, 1420, 30, Hex(0xD6C7B0), Hex(0xC7B59C), 101);
  // The terrace in Mosque ends here, 1500 + 24. If either value changes alone, the building and
  // its mirror image no longer meet at the waterline.
  const double waterY = 1524;
  // Water goes down before the reflection, which is translucent and would otherwise be hidden.
  Water(cr, waterY, Hex(0x7CC3C8), Hex(0x2F8C97));
  WithReflection(cr, waterY, 1200, [](cairo_t* c) { Mosque(c); });
  Ripples(cr, waterY, 30, 102);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 3; ++i) {
      // Both rows run inwards from the edges, at 40, 100, 160 and 1040, 980, 920, with the trees
      // shrinking from 330 to 250.
      const double x = side == 0 ? 40 + i * 60 : 1040 - i * 60;
      Cypress(cr, x, 1540 + i * 8, 330 - i * 40, Hex(0x2E6E55));
    }
  }
  // Garden edge in front.
  cairo_rectangle(cr, 0, 1524, w, 14);
  SetColor(cr, Hex(0xC9A678));
  cairo_fill(cr);
}

// ---------------------------------------------------------------- lake pavilion

void Pavilion(cairo_t* cr) {
  // Centre of the canvas. The platform ends at 1295, the mirror line that DrawElGoli passes to
  // WithReflection, so the two numbers must change together.
  const double cx = 540;
  // Platform.
  cairo_rectangle(cr, cx - 300, 1255, 600, 40);
  FillVertical(cr, 1255, Hex(0xE4CFA8), 1295, Hex(0xB9996C));
  // Lower storey.
  cairo_rectangle(cr, cx - 260, 1090, 520, 165);
  FillVertical(cr, 1090, Hex(0xFBF1DE), 1255, Hex(0xE6D2AE));
  for (int i = 0; i < 5; ++i) {
    // Five arches of 62 at a step of 98 run from 305 to 759 within the storey's 280 to 800. Their
    // apexes at 1118.5 stay below the storey's top at 1090.
    PointedArch(cr, cx - 235 + i * 98, 1165, 62, 1255);
    SetColor(cr, Hex(0x3A5B63));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, cx - 270, 1078, 540, 14);
  SetColor(cr, Hex(0xB5683F));
  cairo_fill(cr);
  // Upper storey.
  cairo_rectangle(cr, cx - 230, 940, 460, 138);
  FillVertical(cr, 940, Hex(0xFBF1DE), 1078, Hex(0xE8D6B4));
  for (int i = 0; i < 5; ++i) {
    // These openings stop at 1062, leaving a 16-pixel parapet of wall above the floor line at
    // 1078.
    PointedArch(cr, cx - 205 + i * 86, 1000, 52, 1062);
    SetColor(cr, Hex(0x476C74));
    cairo_fill(cr);
  }
  // Roof and lantern.
  cairo_move_to(cr, cx - 260, 942);
  // Roof, lantern and lantern cap again reach 2 pixels into the part beneath them to close the
  // joints.
  cairo_line_to(cr, cx - 150, 880);
  cairo_line_to(cr, cx + 150, 880);
  cairo_line_to(cr, cx + 260, 942);
  cairo_close_path(cr);
  FillVertical(cr, 880, Hex(0xC27A4C), 942, Hex(0x93522F));
  cairo_rectangle(cr, cx - 60, 840, 120, 42);
  SetColor(cr, Hex(0xF3E4C6));
  cairo_fill(cr);
  cairo_move_to(cr, cx - 75, 842);
  cairo_line_to(cr, cx, 800);
  cairo_line_to(cr, cx + 75, 842);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xA65F37));
  cairo_fill(cr);
}

// Three heights share the lake: the water begins at the far shore, 1190, ripples are placed from
// 1240, and the reflection starts at the pavilion's foot, 1295. The pavilion thus stands out in
// the water, in front of the shore.
void DrawElGoli(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x8CCBE0), Hex(0xCFE8EC), Hex(0xFCE9D2)});
  StarLattice(cr, w, 1000, 160, pal::kWhite, 0.06);
  Sun(cr, 820, 420, 80, Hex(0xFFEFC2));
  SoftCloud(cr, 260, 330, 160, 0.8);
  SoftCloud(cr, 760, 620, 120, 0.6);
  Mountains(cr, w, h, 1160, 300, 3, Hex(0xA9C2CF), Hex(0x97B3C2), 201);
  const double shore = 1190;
  // Far shore trees.
  Rng r{202};
  // The hedge strip reaches 10 pixels below the shoreline, and the water painted later covers that
  // part, leaving no gap.
  cairo_rectangle(cr, 0, shore - 30, w, 40);
  SetColor(cr, Hex(0x4F8F6A));
  cairo_fill(cr);
  for (int i = 0; i < 16; ++i) RoundTree(cr, i * 72 + r.Range(-10, 10), shore, r.Range(90, 140), Hex(0x4F9A6E));
  const double waterY = 1240;
  Water(cr, shore, Hex(0x86C9CF), Hex(0x2E8597));
  // With a depth of 600 the reflection has faded out at 1895, just above the canvas bottom.
  WithReflection(cr, 1295, 600, [](cairo_t* c) { Pavilion(c); });
  Ripples(cr, waterY, 40, 203);
  // Causeway to the pavilion.
  cairo_move_to(cr, 500, 1295);
  cairo_line_to(cr, 580, 1295);
  cairo_line_to(cr, 660, kH);
  cairo_line_to(cr, 420, kH);
  cairo_close_path(cr);
  FillVertical(cr, 1295, Hex(0xE8D4AE), kH, Hex(0xC9A878));
  for (int i = 0; i < 10; ++i) {
    // Squaring t spreads the joints further apart towards the viewer. Width grows with the same t
    // * t, so the joints meet the causeway's edges: at i = 5, y is 1451.25 and the joint runs from
    // 480 to 600.
    const double t = i / 10.0, y = 1295 + (kH - 1295) * t * t;
    cairo_rectangle(cr, 540 - 40 - 80 * t * t, y, 80 + 160 * t * t, 3 + 5 * t);
    SetColor(cr, Hex(0xB89366), 0.6);
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------- cone village

void RockCone(cairo_t* cr, double x, double base, double hgt, double wd, Rgb c, uint32_t seed) {
  // The base is wd wide and centred on x, the tip is hgt above it. Callers vary the seed so that
  // neighbouring cones get different openings.
  cairo_move_to(cr, x - wd / 2, base);
  cairo_curve_to(cr, x - wd * 0.4, base - hgt * 0.5, x - wd * 0.14, base - hgt * 0.95, x, base - hgt);
  cairo_curve_to(cr, x + wd * 0.14, base - hgt * 0.95, x + wd * 0.4, base - hgt * 0.5, x + wd / 2, base);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - wd / 2, 0, x + wd / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, Lighter(c, 0.2).r, Lighter(c, 0.2).g, Lighter(c, 0.2).b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, Darker(c, 0.25).r, Darker(c, 0.25).g, Darker(c, 0.25).b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Windows and doors cut into the rock.
  Rng r{seed};
  // The division is cut to a whole number: a height of 330 gives 4 openings, 640 gives 6.
  const int n = 2 + static_cast<int>(hgt / 140);
  for (int i = 0; i < n; ++i) {
    const double ty = base - hgt * r.Range(0.12, 0.6);
    // The allowed offset shrinks with height so that openings stay within the narrowing cone. For
    // hgt 520 and wd 320, an opening halfway up may shift 160 * 0.5 * 0.7 = 56 pixels either way.
    const double spread = wd * 0.5 * (1 - (base - ty) / hgt) * 0.7;
    const double tx = x + r.Range(-spread, spread);
    const double s = wd * 0.08;
    // An opening in the lowest fifth becomes a door, 1.6 times as tall as a window. ty is the
    // lower edge in both cases, so a door grows upwards.
    const bool door = ty > base - hgt * 0.2;
    RoundedRect(cr, tx - s / 2, ty - (door ? s * 1.6 : s), s, door ? s * 1.6 : s, s * 0.35);
    SetColor(cr, door ? Hex(0x2F7FA0) : Hex(0x3D2A1F));
    cairo_fill(cr);
  }
}

// Two rows of cones stand between bands of hills. The order of calls sets the depth: a hill band
// drawn after a row passes in front of the feet of its cones.
void DrawKandovan(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x7FC2DD), Hex(0xC4E2E8), Hex(0xF6E7D0)});
  StarLattice(cr, w, 900, 160, pal::kWhite, 0.06);
  Sun(cr, 250, 380, 75, Hex(0xFFF0C8));
  SoftCloud(cr, 780, 300, 150, 0.8);
  Mountains(cr, w, h, 1100, 420, 2, Hex(0xB7C6D1), Hex(0xA3B4C0), 301);
  // Snow on the far peaks.
  Mountains(cr, w, h, 1120, 260, 5, Hex(0xC6B49A), Hex(0xB29D80), 302);
  Hills(cr, w, h, 1230, 30, Hex(0x9CC486), Hex(0x7EAE6E), 303);
  const Rgb rock = Hex(0xC9956A);
  // The back row uses lighter rock than the front row, which makes it look further away.
  RockCone(cr, 190, 1300, 330, 200, Lighter(rock, 0.15), 310);
  RockCone(cr, 420, 1290, 420, 240, Lighter(rock, 0.1), 311);
  RockCone(cr, 700, 1300, 360, 220, Lighter(rock, 0.15), 312);
  RockCone(cr, 930, 1300, 300, 200, Lighter(rock, 0.1), 313);
  Hills(cr, w, h, 1285, 22, Hex(0x8DBB78), Hex(0x6FA062), 304);
  RockCone(cr, 300, 1500, 520, 320, rock, 320);
  RockCone(cr, 620, 1520, 640, 360, Darker(rock, 0.05), 321);
  RockCone(cr, 900, 1500, 470, 300, rock, 322);
  Cypress(cr, 90, 1560, 360, Hex(0x5E9D5A));
  Cypress(cr, 1010, 1580, 320, Hex(0x5E9D5A));
  Hills(cr, w, h, 1490, 18, Hex(0x7FB26C), Hex(0x5E9553), 305);
  // A stream winding down towards us.
  cairo_move_to(cr, 500, 1540);
  // One bank runs down and the other back up, so the control points of the second curve come in
  // reverse height order. The stream widens from 40 pixels at 1540 to 290 at the bottom.
  cairo_curve_to(cr, 380, 1650, 700, 1760, 470, kH);
  cairo_line_to(cr, 760, kH);
  cairo_curve_to(cr, 900, 1760, 480, 1650, 540, 1540);
  cairo_close_path(cr);
  FillVertical(cr, 1540, Hex(0xA7DCE0), kH, Hex(0x4FA9B8));
  Ripples(cr, 1700, 0, 306);
}

// ---------------------------------------------------------------- forest

void DrawArasbaran(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x9FD2D8), Hex(0xDDEFE6), Hex(0xF8F1DE)});
  StarLattice(cr, w, 900, 160, pal::kWhite, 0.06);
  Sun(cr, 720, 470, 90, Hex(0xFFF1C6));
  SoftCloud(cr, 250, 380, 140, 0.7);
  struct Layer {
    double base, amp;
    Rgb top, bottom, tree;
  };
  // Ordered from far to near: the bases move down the canvas, the amplitudes shrink and the greens
  // darken. The loop relies on this order, because a later range covers the earlier ones.
  const Layer layers[5] = {
      {980, 160, Hex(0xB9D3CC), Hex(0xAECAC3), Hex(0xA4C2BA)}, {1120, 150, Hex(0x92BBA9), Hex(0x86B29F), Hex(0x7AA894)},
      {1270, 140, Hex(0x6DA287), Hex(0x60967C), Hex(0x558B71)}, {1440, 120, Hex(0x4C8A68), Hex(0x427E5E), Hex(0x387253)},
      {1640, 100, Hex(0x31704F), Hex(0x2A6445), Hex(0x23593C)}};
  for (int i = 0; i < 5; ++i) {
    const auto& L = layers[i];
    const uint32_t seed = 401 + static_cast<uint32_t>(i);
    Hills(cr, w, h, L.base, L.amp, L.top, L.bottom, seed, 1.2);
    // Trees along the ridge and down its face.
    Rng r{seed * 7};
    // Trees grow towards the viewer: 34, 52, 70, 88 and 106 pixels. The step between them is 0.85
    // of that, so neighbours stand close together.
    const double size = 34 + i * 18;
    for (double x = -20; x < w + 20; x += size * 0.85) {
      // Amplitude, seed and the last argument must match the Hills call above, or the trees would
      // leave the ridge line.
      const double ridge = L.base + Ridge(x, w, L.amp, seed, 1.2);
      // Whole-number division gives one row for the three far ranges and two for the two near
      // ones.
      const int rows = 1 + i / 3;
      for (int k = 0; k < rows; ++k) {
        const double y = ridge + k * size * 0.7 + r.Range(0, size * 0.3);
        const double s = size * r.Range(0.8, 1.2);
        if (r.Next() < 0.5)
          Pine(cr, x + r.Range(-6, 6), y + s * 0.2, s * 1.3, L.tree);
        else {
          Circle(cr, x, y - s * 0.3, s * 0.45);
          SetColor(cr, Mix(L.tree, L.top, 0.25));
          cairo_fill(cr);
        }
      }
    }
    // Mist between the ranges.
    cairo_rectangle(cr, 0, L.base - 40, w, 140);
    // The mist is clear at both ends of its band and strongest 84 pixels down, so the rectangle
    // shows no edge. Drawn inside the loop, it veils this range and those behind it, while the
    // next range is painted over it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, L.base - 40, 0, L.base + 100);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// ---------------------------------------------------------------- tomb pavilion

void DrawHafeziyeh(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x76B4C6), Hex(0xC9E1DC), Hex(0xF7DDB6)});
  StarLattice(cr, w, 900, 160, pal::kWhite, 0.06);
  Sun(cr, 260, 520, 85, Hex(0xFFE6B0));
  SoftCloud(cr, 820, 330, 150, 0.75);
  Hills(cr, w, h, 1180, 40, Hex(0xBCCBB5), Hex(0xA9BCA2), 501);
  // Garden behind: cypresses and orange trees.
  Rng r{502};
  for (int i = 0; i < 9; ++i) Cypress(cr, 40 + i * 125 + r.Range(-15, 15), 1320, r.Range(300, 420), Hex(0x3D7D5C));
  for (int i = 0; i < 8; ++i) RoundTree(cr, 80 + i * 135, 1340, r.Range(140, 180), Hex(0x5E9E58));
  // The lawn follows the trees and covers the lowest 10 pixels of the round ones, which stand at
  // 1340.
  cairo_rectangle(cr, 0, 1330, w, kH - 1330);
  FillVertical(cr, 1330, Hex(0x8CBB76), kH, Hex(0x6A9C5D));
  const double cx = 540;
  // Platform with steps.
  for (int i = 0; i < 3; ++i) {
    // The steps widen by 30 on either side, 660, 720 and 780, and end at 1458, just above the pool
    // at 1460.
    cairo_rectangle(cr, cx - 330 - i * 30, 1380 + i * 26, 660 + i * 60, 26);
    SetColor(cr, Mix(Hex(0xEDE3D1), Hex(0xC9B9A0), i / 2.0));
    cairo_fill(cr);
  }
  // Columns.
  for (int i = 0; i < 6; ++i) {
    // Six columns from 260 to 820, symmetric about cx. The shafts run from 1110 to 1380, the top
    // of the platform.
    const double x = cx - 280 + i * 112;
    cairo_rectangle(cr, x - 14, 1110, 28, 270);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - 14, 0, x + 14, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.95, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.72, 0.64);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Capital and foot overlap the shaft's ends and share one path, so a single fill paints both.
    cairo_rectangle(cr, x - 24, 1098, 48, 16);
    cairo_rectangle(cr, x - 22, 1368, 44, 14);
    SetColor(cr, Hex(0xE6DCCB));
    cairo_fill(cr);
  }
  // Tombstone.
  cairo_rectangle(cr, cx - 70, 1330, 140, 50);
  FillVertical(cr, 1330, Hex(0xF6F1E8), 1380, Hex(0xCFC6B6));
  // Entablature.
  cairo_rectangle(cr, cx - 320, 1060, 640, 40);
  // The beam reaches 2 pixels below the tops of the capitals, so it has to follow the columns.
  FillVertical(cr, 1060, Hex(0x2A97A0), 1100, Hex(0x1B6F78));
  for (int i = 0; i < 16; ++i) {
    // Sixteen dots from 240 to 840 leave 20 pixels from the outer centres to either end of the
    // beam.
    Circle(cr, cx - 300 + i * 40, 1080, 7);
    SetColor(cr, Hex(0xF5D27A));
    cairo_fill(cr);
  }
  // The dome: a flared hat rising to a point.
  cairo_move_to(cr, cx - 340, 1062);
  // The right half mirrors these two curves. The brim at 1062 overlaps the beam's top by 2 pixels.
  cairo_curve_to(cr, cx - 260, 1040, cx - 150, 1010, cx - 120, 930);
  cairo_curve_to(cr, cx - 90, 860, cx - 30, 800, cx, 760);
  cairo_curve_to(cr, cx + 30, 800, cx + 90, 860, cx + 120, 930);
  cairo_curve_to(cr, cx + 150, 1010, cx + 260, 1040, cx + 340, 1062);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - 340, 0, cx + 340, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.72, 0.62);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 0.30, 0.60, 0.52);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.40, 0.36);
  cairo_set_source(cr, p);
  // Kept for the clip that follows, as in OnionDome.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, cx + i * 55, 1062);
    cairo_curve_to(cr, cx + i * 30, 990, cx + i * 12, 880, cx, 760);
  }
  SetColor(cr, Hex(0xF3E7C9), 0.35);
  cairo_set_line_width(cr, 4);
  // One stroke for all thirteen ribs keeps the translucent lines from adding up at the tip.
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_move_to(cr, cx, 760);
  cairo_line_to(cr, cx, 700);
  SetColor(cr, pal::kSaffron);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  // Long pool in front.
  cairo_move_to(cr, cx - 90, 1460);
  cairo_line_to(cr, cx + 90, 1460);
  cairo_line_to(cr, cx + 250, kH);
  cairo_line_to(cr, cx - 250, kH);
  cairo_close_path(cr);
  FillVertical(cr, 1460, Hex(0x9BD5D8), kH, Hex(0x3E9AAA));
  Ripples(cr, 1500, 0, 503);
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 3; ++i) {
      // Gives 0.29, 0.57 and 0.86. Position, spacing and height all follow t, so the trees grow
      // towards the viewer: at the last step x is about 1011 on the right, the foot is near 1854
      // and the height is about 483.
      const double t = (i + 1) / 3.5;
      const double x = side ? cx + 300 + 200 * t : cx - 300 - 200 * t;
      Cypress(cr, x, 1460 + (kH - 1460) * t, 260 + 260 * t, Hex(0x2F6E50));
    }
}

// ---------------------------------------------------------------- castle

void DrawBabakCastle(cairo_t* cr, int w, int h) {
  Sky(cr, w, h, {Hex(0x4E93B8), Hex(0x9FCBDD), Hex(0xEAF1EC)});
  StarLattice(cr, w, 900, 160, pal::kWhite, 0.06);
  Sun(cr, 830, 300, 80, Hex(0xFFF3CF));
  SoftCloud(cr, 220, 280, 130, 0.7);
  Mountains(cr, w, h, 1250, 420, 3, Hex(0x9FB4C2), Hex(0x8FA6B6), 601);
  // The peak.
  const double cx = 560, top = 720;
  // Starting and ending 40 pixels outside the canvas lets the foot of the mountain fill the full
  // width.
  cairo_move_to(cr, -40, kH);
  cairo_curve_to(cr, 120, 1300, 380, 900, cx - 120, top + 40);
  cairo_line_to(cr, cx + 140, top + 30);
  cairo_curve_to(cr, 740, 900, 980, 1280, w + 40, kH);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(200, 0, 950, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.76, 0.62, 0.50);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.64, 0.50, 0.40);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.35, 0.30);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Rock facets.
  Rng r{602};
  for (int i = 0; i < 9; ++i) {
    const double y = top + 80 + i * 95;
    // The range widens with i, up to three times at i = 8, as the mountain does towards its foot.
    const double x = cx + r.Range(-120, 160) * (1 + i * 0.25);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.Range(30, 90), y + r.Range(120, 220));
    cairo_line_to(cr, x - r.Range(10, 40), y + r.Range(90, 160));
    cairo_close_path(cr);
    SetColor(cr, Hex(0x5A4538), 0.25);
    cairo_fill(cr);
  }
  // The castle: walls and towers of warm stone.
  const Rgb stone = Hex(0xD9B98E);
  // x is the tower's centre, w2 its width, y0 and y1 its top and bottom; the battlements stand 14
  // above y0.
  auto tower = [&](double x, double w2, double y0, double y1) {
    cairo_rectangle(cr, x - w2 / 2, y0, w2, y1 - y0);
    FillVertical(cr, y0, Lighter(stone, 0.15), y1, Darker(stone, 0.12));
    for (int k = 0; k < 3; ++k) {
      // Three merlons and two gaps, each a fifth of the width, end flush with both sides: for w2 =
      // 80 they start at 0, 32 and 64 and are 16 wide.
      cairo_rectangle(cr, x - w2 / 2 + k * w2 / 2.5, y0 - 14, w2 / 5, 14);
    }
    SetColor(cr, Lighter(stone, 0.1));
    cairo_fill(cr);
    RoundedRect(cr, x - 6, y0 + 26, 12, 22, 6);
    SetColor(cr, Hex(0x3B2A22));
    cairo_fill(cr);
  };
  cairo_rectangle(cr, cx - 150, top - 40, 300, 90);
  FillVertical(cr, top - 40, Lighter(stone, 0.1), top + 50, Darker(stone, 0.1));
  for (int k = 0; k < 9; ++k) cairo_rectangle(cr, cx - 150 + k * 34, top - 54, 18, 14);
  SetColor(cr, Lighter(stone, 0.1));
  cairo_fill(cr);
  // Towers follow the wall so that they cover its ends and battlements; the outer two are centred
  // on its ends at 410 and 710.
  tower(cx - 150, 64, top - 120, top + 55);
  tower(cx + 20, 80, top - 200, top - 20);
  tower(cx + 150, 60, top - 90, top + 50);
  // The gate's foot at top + 50 is also the foot of the wall.
  PointedArch(cr, cx - 60, top + 10, 40, top + 50);
  SetColor(cr, Hex(0x3B2A22));
  cairo_fill(cr);
  // Winding path.
  cairo_move_to(cr, cx - 40, top + 50);
  // The path starts at x = 520, the middle of the gate's foot, and runs off the bottom of the
  // canvas.
  cairo_curve_to(cr, cx - 200, top + 200, cx + 100, top + 300, cx - 60, top + 450);
  cairo_curve_to(cr, cx - 200, top + 560, cx + 60, top + 700, cx - 100, kH);
  SetColor(cr, Hex(0xE8D3B2), 0.6);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // The sea of clouds below the castle.
  for (int i = 0; i < 7; ++i) SoftCloud(cr, -60 + i * 200, 1260 + (i % 2) * 50, 190, 0.92);
  // A white band fading to clear over 120 pixels softens the clouds' underside into the slope. It
  // must come after the peak and the path, and before the forest.
  cairo_rectangle(cr, 0, 1320, w, 120);
  FillVertical(cr, 1320, pal::kWhite, 1440, pal::kWhite, 0.0);
  // Forest in front.
  Hills(cr, w, h, 1640, 60, Hex(0x4E8A66), Hex(0x2E6A4C), 603);
  Rng t{604};
  for (int i = 0; i < 14; ++i) Pine(cr, i * 80 + t.Range(-20, 20), 1660 + t.Range(0, 160), t.Range(150, 230), Hex(0x245D44));
}

// The ground behind everything, laid edge to edge as often as the screen
// needs: the sky's star lattice, faint on the game's deep teal. The lattice
// repeats across the tile and no star touches its edges, so that tiles drawn
// at any scale meet without a seam. Only the stars are painted; the rest
// stays clear.
void DrawBackdropTile(cairo_t* cr, int w, int h) {
  // A star reaches r * sqrt(2), about 36.2 pixels, from its centre. The outermost centres lie 40
  // from the left and right edges, so 3.8 pixels stay free there.
  const double cell = 160, r = cell * 0.16;
  for (double y = cell / 2; y < h; y += cell)
    for (double x = (int(y / cell) % 2) ? cell / 4 : cell * 3 / 4; x < w; x += cell)
      for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Two squares, one turned by 45 degrees, form an eight-pointed star.
        cairo_rotate(cr, k * M_PI / 4);
        cairo_rectangle(cr, -r, -r, 2 * r, 2 * r);
        cairo_restore(cr);
      }
  // The squares overlap, and the even-odd rule would leave a hole in the middle of each star. A
  // single fill for the whole lattice also keeps the alpha at 0.2 where they overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // On the screen's own teal (the camera's clear colour) this comes to a
  // touch of mint: a fifth of the teal turned a third of the way to mint.
  SetColor(cr, Mix(Hex(0x183840), pal::kMint, 0.35), 0.2);
  cairo_fill(cr);
}

}  // namespace

// Registers the tile and the six landscapes. PictureSet::Add throws on a name it already holds, so
// these names must differ from those of the other drawing steps that use the same set. The tile's
// size must stay a multiple of 160 across and 320 down for its pattern to repeat.
void DrawMenuPictures(PictureSet& set) {
  set.Add("backdrop_tile", 640, 640, DrawBackdropTile);
  set.Add("shahadari", kW, kH, DrawShahadari);
  set.Add("elgoli", kW, kH, DrawElGoli);
  set.Add("kandovan", kW, kH, DrawKandovan);
  set.Add("arasbaran", kW, kH, DrawArasbaran);
  set.Add("hafeziyeh", kW, kH, DrawHafeziyeh);
  set.Add("babak_castle", kW, kH, DrawBabakCastle);
}

}  // namespace assetgen
