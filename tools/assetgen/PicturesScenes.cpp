/*
 * Paints five seasonal landscapes and registers each one twice: as a full 1080 x 1920 board
 * picture and as a framed 540 x 760 card that shows a scaled-down part of the same scene. One
 * painter serves both, choosing the scene by index and placing trees and falling bits with a
 * random generator seeded from that index, so card and board agree. Each scene is built back to
 * front: sky, lattice, sun or moon, land, trees, then whatever falls. The entry function at the
 * end adds these pictures first and then runs three more registering functions.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// ---------------------------------------------------------------- seasons

// Petals, leaves and snow fall only below `fallFrom` (picture rows from the
// top): the season cards keep them out of the band where their words are.
void DrawSeason(cairo_t* cr, int w, int h, int season, double fallFrom = 0) {
  // The seed depends on the season alone (0 gives 13, 4 gives 3921), so a scene repeats exactly on
  // each run. Each Range call moves the sequence on: adding, dropping or reordering one shifts
  // whatever is drawn after it in that season.
  Rng r{static_cast<uint32_t>(season * 977 + 13)};
  const double H = h;
  switch (season) {
    case 0: {  // spring
      Sky(cr, w, h, {Hex(0xBDEBE2), Hex(0xE6F6EC), Hex(0xFFF4E4)});
      StarLattice(cr, w, h, 150, pal::kTeal, 0.05);
      Sun(cr, w * 0.78, H * 0.11, 70, Hex(0xFFE7A8));
      SoftCloud(cr, w * 0.25, H * 0.12, 150, 0.85);
      SoftCloud(cr, w * 0.72, H * 0.24, 110, 0.6);
      Hills(cr, w, h, H * 0.84, 40, Hex(0xB6E3B0), Hex(0x8ACB94), 11);
      Hills(cr, w, h, H * 0.9, 34, Hex(0x7CC48C), Hex(0x4E9E70), 12);
      // Trees stand at 10, 30, 50, 70 and 90 % of the width, each nudged sideways so the row does
      // not look ruled.
      for (int i = 0; i < 5; ++i) RoundTree(cr, w * (0.1 + 0.2 * i) + r.Range(-30, 30), H * 0.9 + r.Range(-10, 20),
                                            r.Range(120, 170), Hex(0xF4B6C2));
      for (int i = 0; i < 40; ++i) {  // drifting petals
        const double x = r.Range(0, w), y = r.Range(0, H);
        // The alpha is drawn before the skip below, so a skipped petal uses up as many random
        // numbers as a painted one. The petals left on a card therefore match those on the board.
        const double alpha = r.Range(0.3, 0.7);
        if (y < fallFrom) continue;
        Ellipse(cr, x, y, 7, 4.5);
        SetColor(cr, Hex(0xF6A9BA), alpha);
        cairo_fill(cr);
      }
      break;
    }
    case 1: {  // summer
      Sky(cr, w, h, {Hex(0x86CFEA), Hex(0xC8EAF0), Hex(0xFFF0D0)});
      StarLattice(cr, w, h, 150, pal::kWhite, 0.07);
      Sun(cr, w * 0.22, H * 0.12, 95, Hex(0xFFD45C), 3.6);
      SoftCloud(cr, w * 0.75, H * 0.15, 130, 0.8);
      Hills(cr, w, h, H * 0.83, 36, Hex(0xF6DCA8), Hex(0xEBC58A), 21, 0.6);
      Hills(cr, w, h, H * 0.89, 30, Hex(0xEDC07E), Hex(0xD9A15C), 22, 0.6);
      for (int i = 0; i < 4; ++i) Cypress(cr, w * (0.12 + 0.26 * i), H * 0.885, r.Range(170, 240), Hex(0x3F8E66));
      // The nearest hill comes after the cypresses and covers whatever part of them reaches into
      // it.
      Hills(cr, w, h, H * 0.95, 18, Hex(0xE2AE68), Hex(0xC98E4E), 23, 0.5);
      break;
    }
    case 2: {  // autumn
      Sky(cr, w, h, {Hex(0xF7C995), Hex(0xFBE3C2), Hex(0xFFF5E6)});
      StarLattice(cr, w, h, 150, pal::kSaffronDeep, 0.05);
      Sun(cr, w * 0.7, H * 0.13, 80, Hex(0xFFC56B));
      SoftCloud(cr, w * 0.3, H * 0.2, 120, 0.7, Hex(0xFFF6EA));
      Hills(cr, w, h, H * 0.84, 40, Hex(0xF0B06A), Hex(0xDE8D4A), 31);
      for (int i = 0; i < 5; ++i) RoundTree(cr, w * (0.08 + 0.21 * i) + r.Range(-20, 20), H * 0.88, r.Range(130, 180),
                                            i % 2 ? Hex(0xE2722E) : Hex(0xD9A21F));
      Hills(cr, w, h, H * 0.91, 28, Hex(0xC96A35), Hex(0xA8532A), 32);
      for (int i = 0; i < 34; ++i) {  // falling leaves
        // Leaves keep to the upper 85 % of the picture, while petals and snowflakes may lie at any
        // height.
        const double x = r.Range(0, w), y = r.Range(0, H * 0.85);
        const double turn = r.Range(0, 6.28), alpha = r.Range(0.45, 0.85);
        if (y < fallFrom) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        // A leaf 24 long with a point at each end. The control points at 9 bring the curve out to
        // 6.75 on each side.
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -4, -9, 4, -9, 12, 0);
        cairo_curve_to(cr, 4, 9, -4, 9, -12, 0);
        // The points were turned and moved as they were added, and a path is not part of the saved
        // state, so the leaf keeps its place for the fill below.
        cairo_restore(cr);
        const Rgb lc[3] = {Hex(0xE2722E), Hex(0xD9A21F), Hex(0xC0462C)};
        // Skipped leaves count in i too, so a leaf has the same colour on the card as on the
        // board.
        SetColor(cr, lc[i % 3], alpha);
        cairo_fill(cr);
      }
      break;
    }
    case 3: {  // winter
      Sky(cr, w, h, {Hex(0xBCD8EC), Hex(0xE0EDF6), Hex(0xF7FBFE)});
      StarLattice(cr, w, h, 150, Hex(0x6B9AC0), 0.05);
      Sun(cr, w * 0.25, H * 0.1, 60, Hex(0xFFF4D8));
      Mountains(cr, w, h, H * 0.82, 220, 4, Hex(0xF2F7FB), Hex(0xC9DCEA), 41);
      Hills(cr, w, h, H * 0.87, 30, Hex(0xF8FBFD), Hex(0xD8E6F0), 42);
      for (int i = 0; i < 7; ++i) Pine(cr, w * (0.06 + 0.15 * i) + r.Range(-20, 20), H * 0.9 + r.Range(-10, 10),
                                       r.Range(150, 220), Hex(0x2F6F73), true);
      Hills(cr, w, h, H * 0.93, 20, pal::kWhite, Hex(0xE1ECF4), 43);
      for (int i = 0; i < 90; ++i) {
        const double x = r.Range(0, w), y = r.Range(0, H), s = r.Range(2, 6);
        const double alpha = r.Range(0.5, 0.95);
        if (y < fallFrom) continue;
        Circle(cr, x, y, s);
        SetColor(cr, pal::kWhite, alpha);
        cairo_fill(cr);
      }
      break;
    }
    // Index 4 lands here, as would any value outside 0 to 3. Nothing falls in this scene, so
    // fallFrom has no effect.
    default: {  // night of the new year: stars, a moon and blossom
      Sky(cr, w, h, {Hex(0x14233F), Hex(0x243E63), Hex(0x3E6A83)});
      StarLattice(cr, w, h, 150, Hex(0x9FC3E8), 0.05);
      Stars(cr, w, H * 0.75, 110, 51);
      // Crescent moon.
      Circle(cr, w * 0.76, H * 0.12, 230);
      FillRadial(cr, w * 0.76, H * 0.12, 230, Hex(0xFFF3C8), Hex(0xFFF3C8), 0.25, 0.0);
      // The moon gets a layer of its own because the clearing below would otherwise cut a hole in
      // the sky.
      cairo_push_group(cr);
      Circle(cr, w * 0.76, H * 0.12, 80);
      SetColor(cr, Hex(0xFFF1C2));
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      // The bite is a disc of 70 whose centre lies about 40 up and to the right of the moon's. It
      // leaves a crescent about 50 thick at the lower left and open at the upper right.
      Circle(cr, w * 0.76 + 34, H * 0.12 - 22, 70);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
      Hills(cr, w, h, H * 0.85, 40, Hex(0x1F4A5C), Hex(0x173A4A), 52);
      for (int i = 0; i < 5; ++i) RoundTree(cr, w * (0.1 + 0.2 * i) + r.Range(-25, 25), H * 0.89, r.Range(120, 160),
                                            Hex(0xC98BB0));
      Hills(cr, w, h, H * 0.91, 26, Hex(0x14384A), Hex(0x0F2C3A), 53);
      break;
    }
  }
}

void AddSeasons(PictureSet& set) {
  for (int i = 0; i < 5; ++i) {
    set.Add("board_season_" + std::to_string(i), 1080, 1920,
            [i](cairo_t* cr, int w, int h) { DrawSeason(cr, w, h, i); });
  }
  for (int i = 0; i < 5; ++i) {
    set.Add("season_card_" + std::to_string(i), 540, 760, [i](cairo_t* cr, int w, int h) {
      const double m = 24, r = 48;
      SoftShadow(cr, w, h, [&](cairo_t* c) { RoundedRect(c, m, m + 10, w - 2 * m, h - 2 * m, r); cairo_fill(c); }, 0,
                 0, 14, 0.35);
      cairo_save(cr);
      // The clip is set in card pixels, before the scaling, and keeps the landscape inside the
      // rounded corners.
      RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
      cairo_clip(cr);
      cairo_translate(cr, m, m);
      // The season picture's lower part, where its landscape is.
      const double k = (w - 2 * m) / 1080.0;
      // With k = 492 / 1080, the card's 712 rows show about 1563 picture rows, leaving 357 over.
      // Nine tenths of those are cut from the top, so the card shows rows 321 to 1884.
      const double top = (1920 - (h - 2 * m) / k) * 0.9;
      // From here on, units are picture units, which is why top and the fall limit are given in
      // picture rows. The limit comes to about row 1025.
      cairo_scale(cr, k, k);
      cairo_translate(cr, 0, -top);
      // The menu writes the season's name, levels and progress over the
      // card's upper 45 % (and its tap note low on the land): nothing falls
      // there, only over the middle, behind the lock of a locked season.
      DrawSeason(cr, 1080, 1920, i, top + (h - 2 * m) * 0.45 / k);
      // This drops both the clip and the scale, so the frame below is measured in card pixels
      // again.
      cairo_restore(cr);
      RoundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 12, r - 6);
      SetColor(cr, pal::kCream);
      cairo_set_line_width(cr, 12);
      cairo_stroke(cr);
      // Centred 14 in and 4 wide, this line starts where the cream band ends.
      RoundedRect(cr, m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 28, r - 14);
      SetColor(cr, pal::kSaffron, 0.8);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    });
  }
}

}  // namespace

// Declared here for the calls below, so each signature must stay the same as in the definition.
void DrawMenuPictures(PictureSet& set);
void DrawFigurePictures(PictureSet& set);
void DrawSeasonCardPictures(PictureSet& set);

void DrawScenePictures(PictureSet& set) {
  AddSeasons(set);
  DrawSeasonCardPictures(set);
  DrawMenuPictures(set);
  DrawFigurePictures(set);
}

}  // namespace assetgen
