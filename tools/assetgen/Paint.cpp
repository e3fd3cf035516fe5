/*
 * Wraps cairo in path builders, gradient fills, a blur and a store of finished surfaces. The path
 * builders append a closed subpath that the caller fills or strokes, while the fill helpers
 * consume the current path. SoftShadow shifts a shape and hands it to SoftGlow, which draws it on
 * a mask of its own, blurs that and paints a colour through it. PictureSet::Add runs a drawing
 * callback on a new surface and keeps the surface until the set is destroyed.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b. Lighter by 0.2 takes a channel
// from 0.5 to 0.6.
Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void SetColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Larger radii would make the corners overlap: a 40 x 10 box asked for 20 gets 5.
  r = std::min({r, w / 2, h / 2});
  // Without a new subpath, cairo_arc would draw a line from the previous current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The path survives the restore, but the scale does not, so a later stroke keeps an even width.
  // Both radii must be non-zero, since cairo rejects a zero scale.
  cairo_restore(cr);
}

void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern.
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double ia, double oa) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, ia);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, oa);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

// One box pass along a line of `n` samples of `channels` bytes each,
// `step` bytes apart; running sums keep it linear in the line length.
void BoxLine(uint8_t* base, int n, int step, int channels, int radius, std::vector<int>& tmp) {
  // Results collect here because the sliding window still needs the unblurred samples in `base`.
  tmp.resize(static_cast<size_t>(n) * channels);
  const int window = 2 * radius + 1;
  for (int c = 0; c < channels; ++c) {
    int sum = 0;
    auto at = [&](int i) -> int {
      i = std::clamp(i, 0, n - 1);
      return base[static_cast<size_t>(i) * step + c];
    };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      tmp[static_cast<size_t>(i) * channels + c] = sum / window;
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c)
      base[static_cast<size_t>(i) * step + c] = static_cast<uint8_t>(tmp[static_cast<size_t>(i) * channels + c]);
}

}  // namespace

void Blur(cairo_surface_t* s, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int channels = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
  uint8_t* data = cairo_image_surface_get_data(s);
  std::vector<int> tmp;
  // Three box passes of a third of the radius each approximate a Gaussian.
  const int r = std::max(1, radius / 2);
  // A blur of 16 gives r = 8, so a window of 17 samples in each pass.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + static_cast<size_t>(y) * stride, w, channels, channels, r, tmp);
    for (int x = 0; x < w; ++x) BoxLine(data + static_cast<size_t>(x) * channels, h, stride, channels, r, tmp);
  }
  cairo_surface_mark_dirty(s);
}

void SoftGlow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& shape, int blur, Rgb colour,
              double alpha) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(mask);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  shape(mc);
  cairo_destroy(mc);
  Blur(mask, blur);
  cairo_save(cr);
  // The mask is in target pixels, so the caller's transform must not move or scale it.
  cairo_identity_matrix(cr);
  SetColor(cr, colour, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void SoftShadow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                int blur, double alpha, Rgb colour) {
  SoftGlow(
      cr, w, h,
      [&](cairo_t* mc) {
        // Translating first moves everything the shape draws.
        cairo_translate(mc, dx, dy);
        shape(mc);
      },
      blur, colour, alpha);
}

PictureSet::~PictureSet() {
  for (auto& p : pictures_) cairo_surface_destroy(p.surface);
}

void PictureSet::Add(const std::string& name, int w, int h, const std::function<void(cairo_t*, int, int)>& draw) {
  for (const auto& p : pictures_)
    if (p.name == name) throw std::logic_error("picture drawn twice: " + name);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  draw(cr, w, h);
  // A cairo context keeps its first error, so one check covers the whole drawing step.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("drawing " + name + " failed: " + cairo_status_to_string(cairo_status(cr)));
  cairo_destroy(cr);
  cairo_surface_flush(s);
  pictures_.push_back({name, s});
}

}  // namespace assetgen
