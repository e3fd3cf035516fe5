#pragma once
#include <memory>
#include <string>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Backend.h"

namespace engine {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Timask";
  std::string assetDir;      // generated pictures and sounds (pictures/, sounds/)
  // TrueType faces for labels. Glyphs the main face lacks come from the
  // fallback face; a face that cannot be opened falls back as well.
  std::string fontFile = "/usr/share/fonts/truetype/farsiweb/nazli.ttf";
  std::string boldFontFile = "/usr/share/fonts/truetype/farsiweb/nazlib.ttf";
  std::string fallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fallbackBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool sound = true;         // false: never open an audio device
  // false: something else paces the frames (the browser's animation
  // frames), so the backend never sleeps to the frame's deadline.
  bool paceFrames = true;
};

// Opens the game window. Returns nullptr and sets `error` (one line) when no
// display can be opened.
std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error);

// How many frames a window backend has put on screen; 0 for any other.
long long FramesShown(const Backend& backend);

// Draws the scene offscreen (SDL's offscreen video driver and the software
// renderer) for screenshots in headless runs; works with no X server.
NullBackend::Screenshotter CreateOffscreenScreenshotter(const WindowOptions& options);

}  // namespace engine
