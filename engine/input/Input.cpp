/*
 * Answers input queries from one shared snapshot, which SetFrame replaces whole. The queries only
 * read it, so their answers stay the same until the next SetFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
InputState g_state;
int Index(KeyCode k) { return static_cast<int>(k); }
// Keeps Count and out-of-range values from indexing the key arrays.
bool Valid(KeyCode k) { return Index(k) >= 0 && Index(k) < Index(KeyCode::Count); }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return b == 0 && g_state.pointerDown; }
bool Input::GetMouseButton(int b) { return b == 0 && g_state.pointerHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g_state.pointerUp; }
Vec3 Input::mousePosition() { return g_state.pointerPosition; }
// The frame of release still counts as one touch.
int Input::touchCount() { return g_state.touch && (g_state.pointerHeld || g_state.pointerUp) ? 1 : 0; }
bool Input::GetKeyDown(KeyCode k) { return Valid(k) && g_state.keyDown[Index(k)]; }
bool Input::GetKey(KeyCode k) { return Valid(k) && g_state.keyHeld[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Valid(k) && g_state.keyUp[Index(k)]; }
const std::string& Input::inputString() { return g_state.typed; }
float Input::screenWidth() { return g_state.screenWidth; }
void Input::SetFrame(const InputState& s) { g_state = s; }
const InputState& Input::State() { return g_state; }

// A 1600 x 1000 output gives 1920 * 1.6 = 3072; 3000 x 1000 would give 5760 and is held to 4608.
// Square, upright or empty sizes get 1080.
float ReferenceWidthFor(int w, int h) {
  if (w <= 0 || h <= 0 || w <= h) return kUprightReferenceWidth;
  const float wide = kReferenceHeight * static_cast<float>(w) / static_cast<float>(h);
  return std::min(wide, kWidestReferenceWidth);
}

}  // namespace engine
