#pragma once
#include <string>
#include <vector>

namespace engine {

// A rectangle of the immediate-mode interface: reference screen pixels
// (1080 × 1920), origin at the top left, y down.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
  }
};

// Immediate-mode controls, called from a component's OnGUI step. Each call
// puts the control on this frame's list, which the renderer draws over the
// canvases; nothing persists between frames.
class GUI {
 public:
  struct Item {
    GuiRect rect;
    std::u16string label;  // display form
  };
  // Draws a button; true in the frame the pointer is released over it.
  static bool Button(const GuiRect& rect, const std::u16string& label);
  static const std::vector<Item>& Items();
  // The scene clears the list before each OnGUI pass.
  static void BeginFrame();
};

}  // namespace engine
