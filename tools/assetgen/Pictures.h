// The drawing steps of every picture the game shows.
#pragma once

#include <functional>

#include "Fonts.h"
#include "Paint.h"

namespace assetgen {

// A shape builds its path inside the box x, y, w, h.
using Shape = std::function<void(cairo_t*, double, double, double, double)>;
Shape DiscShape();
Shape PillShape();
Shape RoundedShape(double radiusFraction);

// A raised, softly lit face of `shape` filling the canvas w x h with a lip
// below it and a shadow under that; returns the face box through the
// out-parameters so callers can draw on it.
void DrawRaised(cairo_t* cr, int w, int h, const Shape& shape, Rgb colour, double* fx = nullptr,
                double* fy = nullptr, double* fw = nullptr, double* fh = nullptr);

// Letters of the tray and the board, cells, buttons, icons, wheel, coin …
void DrawUiPictures(PictureSet& set, const Fonts& fonts);
// Board backgrounds, menu landscapes, season cards, cloud, mascot, hand.
void DrawScenePictures(PictureSet& set);
// The service pages' text fields.
void DrawPagePictures(PictureSet& set);

}  // namespace assetgen
