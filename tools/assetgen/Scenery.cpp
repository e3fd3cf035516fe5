/*
 * Paints pieces of landscape with cairo: skies, ridges, clouds, trees and stars. The functions add
 * shapes to the caller's context, with y growing downward, and fill them there, except that
 * CloudPath only lays down an outline, which SoftCloud fills. Later calls paint over earlier ones,
 * so a scene is built from back to front. Random variation comes from generators seeded by an
 * argument, so equal arguments repeat the same shapes as long as the order of the draws is kept.
 */
#include "Scenery.h"

#include <cmath>

namespace assetgen {


void Sky(cairo_t* cr, int w, int h, const std::vector<Rgb>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  for (size_t i = 0; i < stops.size(); ++i) {
    const Rgb c = stops[i];
    // Offsets are spread evenly from 0 to 1: three colours land at 0, 0.5 and 1.
    cairo_pattern_add_color_stop_rgb(p, double(i) / (stops.size() - 1), c.r, c.g, c.b);
  }
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this releases only the local one.
  cairo_pattern_destroy(p);
}

void Sun(cairo_t* cr, double x, double y, double r, Rgb core, double glow) {
  // glow multiplies the radius: r 50 with glow 3 gives a halo of radius 150. It is painted first
  // so that the disc covers its middle.
  Circle(cr, x, y, r * glow);
  FillRadial(cr, x, y, r * glow, core, core, 0.35, 0.0);
  Circle(cr, x, y, r);
  FillRadial(cr, x, y - r * 0.3, r, Lighter(core, 0.5), core);
}

// A ridge line across the width: a few sines with seeded phases.
double Ridge(double x, double w, double amp, uint32_t seed, double roughness) {
  // Reseeding on every call gives each x the same four phases; without that, neighbouring points
  // would not join into a smooth line.
  Rng r{seed};
  double y = 0;
  double a = amp, f = 1.2;
  for (int i = 0; i < 4; ++i) {
    y += a * std::sin(x / w * M_PI * 2 * f + r.Range(0, 6.28));
    // With amp 100 and roughness 1 the amplitudes run 100, 45, 20.25, 9.11, so the sum can exceed
    // amp.
    a *= 0.45 * roughness;
    f *= 2.1;
  }
  return y;
}

void Hills(cairo_t* cr, int w, int h, double base, double amp, Rgb top, Rgb bottom, uint32_t seed,
           double roughness) {
  cairo_move_to(cr, 0, h);
  // base is the middle height, and positive Ridge values push the line down. Points are 6 units
  // apart and joined by straight segments.
  for (int x = 0; x <= w; x += 6) cairo_line_to(cr, x, base + Ridge(x, w, amp, seed, roughness));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillVertical(cr, base - amp, top, h, bottom);
}

// Pointed mountains: a ridge made of peaks.
void Mountains(cairo_t* cr, int w, int h, double base, double height, int peaks, Rgb top, Rgb bottom,
               uint32_t seed) {
  Rng r{seed};
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, base);
  const double step = double(w) / peaks;
  for (int i = 0; i < peaks; ++i) {
    // Each peak stays within the middle of its own slot, so peaks keep their order. With w 1000
    // and 5 peaks, the first lies between x 60 and 140.
    const double px = step * (i + r.Range(0.3, 0.7));
    const double py = base - height * r.Range(0.55, 1.0);
    // The control points on both sides of the peak share its height, so the two curves meet level
    // there. The second ends in a valley at 0.12 of height above base, where the next peak starts.
    cairo_curve_to(cr, px - step * 0.3, base - (base - py) * 0.4, px - step * 0.12, py, px, py);
    cairo_curve_to(cr, px + step * 0.12, py, px + step * 0.3, base - (base - py) * 0.4, step * (i + 1),
                   base - height * 0.12);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillVertical(cr, base - height, top, h, bottom);
}

void CloudPath(cairo_t* cr, double cx, double cy, double s) {
  // Each row is x offset, y offset and radius in units of s: with s 100 the first puff sits 55
  // left and 12 down, with radius 32.
  const double b[][3] = {{-0.55, 0.12, 0.32}, {-0.2, -0.12, 0.42}, {0.25, -0.05, 0.36}, {0.58, 0.14, 0.27},
                         {0.0, 0.2, 0.35}};
  for (const auto& c : b) Circle(cr, cx + c[0] * s, cy + c[1] * s, c[2] * s);
  RoundedRect(cr, cx - 0.8 * s, cy + 0.05 * s, 1.6 * s, 0.36 * s, 0.18 * s);
}

void SoftCloud(cairo_t* cr, double cx, double cy, double s, double alpha, Rgb tint) {
  // The cloud is drawn opaque into a group so that alpha applies once to the whole. The group also
  // confines the fill rule set inside it.
  cairo_push_group(cr);
  CloudPath(cr, cx, cy, s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillVertical(cr, cy - 0.6 * s, tint, cy + 0.45 * s, Mix(tint, Hex(0xC9DCE6), 0.5));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void Cypress(cairo_t* cr, double x, double baseY, double hgt, Rgb c) {
  // Widths follow from the height: hgt 200 gives wd 32, which is also the width of the foot.
  const double wd = hgt * 0.16;
  cairo_move_to(cr, x, baseY - hgt);
  cairo_curve_to(cr, x + wd * 0.9, baseY - hgt * 0.7, x + wd, baseY - hgt * 0.25, x + wd * 0.5, baseY);
  cairo_line_to(cr, x - wd * 0.5, baseY);
  cairo_curve_to(cr, x - wd, baseY - hgt * 0.25, x - wd * 0.9, baseY - hgt * 0.7, x, baseY - hgt);
  cairo_close_path(cr);
  FillVertical(cr, baseY - hgt, Lighter(c, 0.15), baseY, Darker(c, 0.15));
}

void RoundTree(cairo_t* cr, double x, double baseY, double s, Rgb c) {
  cairo_rectangle(cr, x - s * 0.06, baseY - s * 0.5, s * 0.12, s * 0.5);
  SetColor(cr, Hex(0x7A5A3A));
  cairo_fill(cr);
  // The trunk is already painted, so the crown covers its upper end. This circle reaches 0.75 +
  // 0.38 = 1.13 s above the base, where the gradient starts.
  Circle(cr, x, baseY - s * 0.75, s * 0.38);
  Circle(cr, x - s * 0.25, baseY - s * 0.55, s * 0.26);
  Circle(cr, x + s * 0.26, baseY - s * 0.58, s * 0.27);
  // Overlapping circles fill as one shape; the even-odd rule would leave holes where two overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillVertical(cr, baseY - s * 1.13, Lighter(c, 0.2), baseY - s * 0.3, Darker(c, 0.1));
}

void Pine(cairo_t* cr, double x, double baseY, double hgt, Rgb c, bool snow) {
  const double wd = hgt * 0.42;
  cairo_rectangle(cr, x - hgt * 0.03, baseY - hgt * 0.12, hgt * 0.06, hgt * 0.12);
  SetColor(cr, Hex(0x6B4B30));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    // Tiers overlap, each lower one wider and painted over the one above. For hgt 100 they span
    // heights 100 to 45, 75 to 28 and 50 to 11, with half widths 10.5, 15.75 and 21.
    const double top = baseY - hgt * (1.0 - i * 0.25);
    const double bot = baseY - hgt * (0.45 - i * 0.17);
    const double half = wd * (0.5 + i * 0.25) / 1.0 * 0.5;
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, bot);
    cairo_line_to(cr, x - half, bot);
    cairo_close_path(cr);
    FillVertical(cr, top, Lighter(c, 0.12), bot, Darker(c, 0.12));
    if (snow) {
      cairo_move_to(cr, x, top);
      // The same 0.45 scales both width and depth, so the snow cap's edges follow the tier's
      // slopes.
      cairo_line_to(cr, x + half * 0.45, top + (bot - top) * 0.45);
      cairo_line_to(cr, x - half * 0.45, top + (bot - top) * 0.45);
      cairo_close_path(cr);
      SetColor(cr, pal::kWhite, 0.9);
      cairo_fill(cr);
    }
  }
}

// Faint eight-pointed stars in a lattice, the way tiled walls repeat them.
void StarLattice(cairo_t* cr, int w, int h, double cell, Rgb c, double alpha) {
  // Odd rows shift by half a cell: with cell 40, the row at y 20 starts at x 20 and the row at y
  // 60 starts at x 40.
  for (double y = cell / 2; y < h; y += cell)
    for (double x = ((int(y / cell) % 2) ? cell : cell / 2); x < w + cell; x += cell) {
      for (int k = 0; k < 2; ++k) {
        // Points are transformed as they are added, and restore does not drop the path, so the
        // turned squares stay in place. Two squares 45 degrees apart make one star.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, k * M_PI / 4);
        cairo_rectangle(cr, -cell * 0.16, -cell * 0.16, cell * 0.32, cell * 0.32);
        cairo_restore(cr);
      }
    }
  // All stars are filled in one go, so alpha is not doubled where the two squares overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void Stars(cairo_t* cr, int w, double maxY, int count, uint32_t seed) {
  Rng r{seed};
  for (int i = 0; i < count; ++i) {
    // These three draws and the one for the halo's strength make four per star, so raising count
    // adds stars without moving the earlier ones.
    const double x = r.Range(0, w), y = r.Range(0, maxY), s = r.Range(1.5, 4.5);
    Circle(cr, x, y, s * 2.5);
    FillRadial(cr, x, y, s * 2.5, pal::kWhite, pal::kWhite, 0.5 * r.Range(0.4, 1.0), 0.0);
    Circle(cr, x, y, s * 0.6);
    SetColor(cr, pal::kWhite, 0.95);
    cairo_fill(cr);
  }
}

}  // namespace assetgen
