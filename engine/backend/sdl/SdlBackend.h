#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Backend.h"

namespace engine {

// One face of the labels: its regular and its bold file. A bold file that is
// empty or cannot be opened leaves the bold labels to the regular one. In a
// list of faces each glyph comes from the first face that has it, and a face
// whose files cannot be opened is passed over (with one warning).
struct FontFace {
  std::string regular, bold;
};

// Debian's faces: Nazli for Persian, DejaVu Sans for what it lacks.
std::vector<FontFace> SystemFonts();
// Vazirmatn from a folder that holds Vazirmatn-Regular.ttf and
// Vazirmatn-Bold.ttf (the game ships them in assets/fonts), then Debian's.
std::vector<FontFace> VazirmatnFirst(const std::string& folder);

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Timask";
  std::string assetDir;      // generated pictures and sounds (pictures/, sounds/)
  // TrueType faces for labels, in order of preference (see FontFace).
  std::vector<FontFace> fonts = SystemFonts();
  // Face lists a label asks for by name (Text::font). "nazli" is Debian's
  // Nazli before DejaVu Sans, whatever `fonts` holds.
  std::map<std::string, std::vector<FontFace>> namedFonts{{"nazli", SystemFonts()}};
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
