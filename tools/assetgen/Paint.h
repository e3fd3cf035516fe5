// Small drawing vocabulary shared by every picture: colours, rounded shapes,
// gradients, soft shadows and the picture list the generator writes out.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB to a colour.
constexpr Rgb Hex(unsigned v) {
  return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

// The house palette: deep teal and turquoise, warm sand, saffron gold.
namespace pal {
inline constexpr Rgb kInk = Hex(0x133F47);
inline constexpr Rgb kTealDeep = Hex(0x0F5560);
inline constexpr Rgb kTeal = Hex(0x16808A);
inline constexpr Rgb kTurquoise = Hex(0x2DB7B0);
inline constexpr Rgb kMint = Hex(0x8FDCCB);
inline constexpr Rgb kCream = Hex(0xFFF8EA);
inline constexpr Rgb kSand = Hex(0xF1DFBC);
inline constexpr Rgb kSandDeep = Hex(0xD8B98A);
inline constexpr Rgb kSaffron = Hex(0xF5B323);
inline constexpr Rgb kSaffronDeep = Hex(0xD98A0B);
inline constexpr Rgb kCoral = Hex(0xE8695A);
inline constexpr Rgb kCoralDeep = Hex(0xC04A3E);
inline constexpr Rgb kGreen = Hex(0x46B072);
inline constexpr Rgb kPlum = Hex(0x7A5C8E);
inline constexpr Rgb kSky = Hex(0x9ED8E6);
inline constexpr Rgb kWhite = Hex(0xFFFFFF);
}  // namespace pal

void SetColor(cairo_t* cr, Rgb c, double a = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fill the current path with a vertical gradient from top colour to bottom
// colour spanning y0..y1; the path is consumed.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);
// A radial fill centred at (cx, cy).
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                double innerAlpha = 1.0, double outerAlpha = 1.0);

// Blur an image surface (ARGB32 or A8) in place with three box passes,
// which is close to a Gaussian of the given radius.
void Blur(cairo_surface_t* s, int radius);

// Paint a soft shadow of whatever `shape` fills (shape builds a path and
// fills it on the context it is given) at an offset under the current target.
void SoftShadow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& shape,
                double dx, double dy, int blur, double alpha, Rgb colour = Rgb{0.05, 0.15, 0.17});

// A soft glow of any shape: blurred copy painted in a colour.
void SoftGlow(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& shape, int blur,
              Rgb colour, double alpha);

struct Picture {
  std::string name;
  cairo_surface_t* surface = nullptr;
};

// Owns every finished picture until the generator writes them.
class PictureSet {
 public:
  ~PictureSet();
  // Make a transparent canvas of the given size; the drawing step gets a
  // context on it. The picture is kept under `name`.
  void Add(const std::string& name, int w, int h, const std::function<void(cairo_t*, int, int)>& draw);
  const std::vector<Picture>& All() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

}  // namespace assetgen
