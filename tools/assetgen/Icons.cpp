/*
 * Composes square PNG icons from two finished pictures of a PictureSet. WriteIcons looks both up
 * by name before it creates the directory, so a missing picture throws before anything is written;
 * WriteIcon then layers a gradient, a glow and the two pictures. Positions are fractions of the
 * side, which gives 192 and 512 pixels the same layout. The set keeps ownership of the surfaces.
 */
#include "Icons.h"

#include <cairo.h>

#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

cairo_surface_t* Find(const PictureSet& set, const std::string& name) {
  for (const auto& p : set.All())
    if (p.name == name) return p.surface;
  throw std::runtime_error("the icons are drawn from the picture '" + name + "', which was not drawn");
}

// Paints `pic` scaled into the square of side `side` centred on cx, cy.
void PaintInto(cairo_t* cr, cairo_surface_t* pic, double cx, double cy, double side) {
  const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
  if (pw <= 0 || ph <= 0) throw std::runtime_error("an icon's picture is empty");
  // Fitting the longer side keeps the proportions: a 512 x 512 picture in a square of 119.04 gets
  // k = 0.2325.
  const double k = side / (pw > ph ? pw : ph);
  cairo_save(cr);
  cairo_translate(cr, cx - pw * k / 2, cy - ph * k / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, pic, 0, 0);
  // The filter belongs to the source pattern, so it has to follow the call that sets the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
}

void WriteIcon(cairo_surface_t* owl, cairo_surface_t* coin, int size, const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  const double n = size;
  // Edge to edge: a launcher's mask decides the corners.
  cairo_rectangle(cr, 0, 0, n, n);
  FillVertical(cr, 0, pal::kTeal, n, pal::kTealDeep);
  // A soft light behind the owl.
  cairo_pattern_t* glow = cairo_pattern_create_radial(n / 2, n * 0.46, 0, n / 2, n * 0.46, n * 0.42);
  cairo_pattern_add_color_stop_rgba(glow, 0, pal::kMint.r, pal::kMint.g, pal::kMint.b, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, pal::kMint.r, pal::kMint.g, pal::kMint.b, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  PaintInto(cr, owl, n * 0.5, n * 0.47, n * 0.62);
  // Painted second to lie over the owl, covering 0.56 to 0.76 across and 0.6 to 0.8 down.
  PaintInto(cr, coin, n * 0.66, n * 0.7, n * 0.2);
  cairo_destroy(cr);
  const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  // Context and surface are already released when this throws.
  if (st != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
}

}  // namespace

void WriteIcons(const PictureSet& set, const std::filesystem::path& dir) {
  cairo_surface_t* owl = Find(set, "character");
  cairo_surface_t* coin = Find(set, "coin");
  std::filesystem::create_directories(dir);
  for (const int size : {192, 512})
    WriteIcon(owl, coin, size, dir / ("icon-" + std::to_string(size) + ".png"));
}

}  // namespace assetgen
