#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class InputField;
class Image;
class Text;
}  // namespace engine

// Draws a text input field: its label shows what the field shows (dots for
// a password, never its letters) in display form, or the placeholder while
// it is empty. While the field has the keyboard its frame takes the focused
// picture and a caret stands where the next letter goes: after the text, or
// at the field's start (its right side) while it is empty.
class InputFieldView : public engine::Component {
  ENGINE_COMPONENT(InputFieldView)
 public:
  engine::InputField* field = nullptr;  // scene-set
  engine::Text* label = nullptr;        // scene-set
  engine::Image* frame = nullptr;       // scene-set, optional
  // The caret of an empty field, at its start; scene-set, optional.
  engine::GameObject* caret = nullptr;
  engine::Color textColor = engine::Color::Black();
  engine::Color placeholderColor{0.45f, 0.45f, 0.45f, 1};
  std::string framePicture;         // empty: the frame's picture is left as it is
  std::string focusedFramePicture;  // empty: as framePicture
  // The caret after typed text, one more character of the label: a line the
  // height of the text (a plain bar reads as a Latin l in the game's face).
  static constexpr char16_t kCaret = u'\u2502';

  void LateUpdate() override;
  void Refresh();
};
