#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, Backspace, Return, Space, Left, Right, Up, Down, Count };

// What the backend (or the automation driver) saw this frame.
struct InputState {
  bool pointerDown = false;   // the primary button / first touch went down this frame
  bool pointerHeld = false;   // it is down now
  bool pointerUp = false;     // it was released this frame
  Vec3 pointerPosition{};     // reference screen pixels, origin bottom left
  bool touch = false;         // the pointer is a finger
  bool keyDown[static_cast<int>(KeyCode::Count)] = {};
  bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
  bool keyUp[static_cast<int>(KeyCode::Count)] = {};
  std::string typed{};        // UTF-8 text typed this frame
  // The reference screen's width this frame (see ReferenceWidthFor); the
  // pointer position above is on a screen of this width.
  float screenWidth = 1080;
};

// The reference screen is always 1920 reference pixels (10 world units)
// tall. An output held upright gets the 1080-wide screen of the game's
// portrait design, with bars where its shape differs; an output wider than
// tall gets a screen of the output's own shape, up to 2.4 : 1 (bars at the
// sides beyond), so that the level can lay its board beside the tray.
inline constexpr float kReferenceHeight = 1920;
inline constexpr float kUprightReferenceWidth = 1080;
inline constexpr float kWidestReferenceWidth = 1920 * 2.4f;
float ReferenceWidthFor(int outputWidth, int outputHeight);

// Per-frame pointer and key input, read by the game the usual way.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static int touchCount();
  static bool GetKeyDown(KeyCode k);
  static bool GetKey(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static const std::string& inputString();
  // The reference screen's width this frame (1080 upright).
  static float screenWidth();

  // Set by the frame loop before the scene steps.
  static void SetFrame(const InputState& s);
  static const InputState& State();
};

}  // namespace engine
