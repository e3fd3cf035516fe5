// timask-assetgen: draws every picture and synthesises every sound of the
// game into an output folder:
//   OUT/pictures/*.png and OUT/pictures/manifest.txt ("name width height")
//   OUT/sounds/*.wav   and OUT/sounds/manifest.txt   ("name rate channels samples")
//   ICONS/icon-192.png and ICONS/icon-512.png, the browser game's icons
// Usage: timask-assetgen [--out DIR] [--contact-sheet FILE.png] [--icons ICONS]
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Fonts.h"
#include "Icons.h"
#include "Pictures.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Saves each surface as a PNG named after the picture and lists it in the manifest with its pixel
// size. A failed PNG throws before the rename, so an earlier manifest.txt stays as it was.
void WritePictures(const PictureSet& set, const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path manifest = dir / "manifest.txt";
  const fs::path partial = dir / "manifest.txt.part";
  std::ofstream out(partial, std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  for (const auto& p : set.All()) {
    const fs::path file = dir / (p.name + ".png");
    const cairo_status_t st = cairo_surface_write_to_png(p.surface, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
    out << p.name << ' ' << cairo_image_surface_get_width(p.surface) << ' '
        << cairo_image_surface_get_height(p.surface) << '\n';
  }
  // Flushes the text so that a late write error is caught by the check below and not lost after
  // the rename.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  // The manifest is the build's stamp: it appears only once all is written.
  fs::rename(partial, manifest);
}

void WriteContactSheet(const PictureSet& set, const Fonts& fonts, const fs::path& file) {
  const int cell = 200, label = 22, cols = 12;
  const int n = static_cast<int>(set.All().size());
  // Rounds up, so 25 pictures take 3 rows and 24 take 2.
  const int rows = (n + cols - 1) / cols;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.55, 0.58, 0.6);
  cairo_paint(cr);
  for (int i = 0; i < n; ++i) {
    const auto& p = set.All()[static_cast<size_t>(i)];
    const int x = (i % cols) * cell, y = (i / cols) * (cell + label);
    const double pw = cairo_image_surface_get_width(p.surface), ph = cairo_image_surface_get_height(p.surface);
    // One factor for both sides keeps the proportions and leaves a margin of at least 5 pixels. A
    // 400 by 200 picture gets 0.475 and is drawn 190 by 95; small pictures are enlarged.
    const double k = std::min((cell - 10) / pw, (cell - 10) / ph);
    // Save and restore keep this picture's shift and scale away from its label and from the next
    // cell.
    cairo_save(cr);
    cairo_translate(cr, x + (cell - pw * k) / 2, y + (cell - ph * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, p.surface, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source surface is
    // chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    fonts.DrawLabel(cr, p.name, x + cell / 2.0, y + cell + label / 2.0, 13);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
}

// Returns 2 for bad arguments, which a calling script can tell from the 1 of a failed run.
int Usage() {
  std::cerr << "usage: timask-assetgen [--out DIR] [--contact-sheet FILE.png] [--icons DIR]\n";
  return 2;
}

}  // namespace

// Reads the options, draws the full picture set once in memory, and then feeds each requested
// output from it. Exceptions from drawing or writing end here as one line on the error stream.
int main(int argc, char** argv) {
  fs::path out, sheet, icons;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value fails this test and falls through to the usage text.
    // A repeated option keeps its last value.
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--contact-sheet" && i + 1 < argc)
      sheet = argv[++i];
    else if (a == "--icons" && i + 1 < argc)
      icons = argv[++i];
    else
      return Usage();
  }
  // A contact sheet alone is not enough: one of the two output folders must be named.
  if (out.empty() && icons.empty()) return Usage();
  try {
    Fonts fonts;
    PictureSet pictures;
    DrawUiPictures(pictures, fonts);
    DrawScenePictures(pictures);
    DrawPagePictures(pictures);
    if (!sheet.empty()) WriteContactSheet(pictures, fonts, sheet);
    if (!icons.empty()) {
      WriteIcons(pictures, icons);
      std::cout << "timask-assetgen: icons in " << icons.string() << '\n';
    }
    // With only icons asked for, the run ends here and skips the slow work of writing pictures and
    // synthesising sounds.
    if (out.empty()) return 0;
    WritePictures(pictures, out / "pictures");
    WriteSounds(out / "sounds");
    std::cout << "timask-assetgen: " << pictures.All().size() << " pictures and " << SoundCount()
              << " sounds in " << out.string() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "timask-assetgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
