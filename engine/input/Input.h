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
  std::string typed;          // UTF-8 text typed this frame
};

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

  // Set by the frame loop before the scene steps.
  static void SetFrame(const InputState& s);
  static const InputState& State();
};

}  // namespace engine
