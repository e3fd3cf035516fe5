// Landscape pieces shared by the board and menu backgrounds: skies, suns,
// hills, mountains, clouds, trees and tile patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "Paint.h"

namespace assetgen {

// Seeded so every build draws the same picture.
struct Rng {
  uint32_t v;
  double Next() {
    v = v * 1664525u + 1013904223u;
    return (v >> 8) / double(1u << 24);
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }
};

void Sky(cairo_t* cr, int w, int h, const std::vector<Rgb>& stops);
void Sun(cairo_t* cr, double x, double y, double r, Rgb core, double glow = 3.2);
double Ridge(double x, double w, double amp, uint32_t seed, double roughness = 1.0);
void Hills(cairo_t* cr, int w, int h, double base, double amp, Rgb top, Rgb bottom, uint32_t seed,
           double roughness = 1.0);
void Mountains(cairo_t* cr, int w, int h, double base, double height, int peaks, Rgb top, Rgb bottom,
               uint32_t seed);
void CloudPath(cairo_t* cr, double cx, double cy, double s);
void SoftCloud(cairo_t* cr, double cx, double cy, double s, double alpha, Rgb tint = pal::kWhite);
void Cypress(cairo_t* cr, double x, double baseY, double hgt, Rgb c);
void RoundTree(cairo_t* cr, double x, double baseY, double s, Rgb c);
void Pine(cairo_t* cr, double x, double baseY, double hgt, Rgb c, bool snow = false);
void StarLattice(cairo_t* cr, int w, int h, double cell, Rgb c, double alpha);
void Stars(cairo_t* cr, int w, double maxY, int count, uint32_t seed);

}  // namespace assetgen
