#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class InputField;
class Image;
class Text;
}  // namespace engine

// Draws a text input field: its label shows what the field shows (dots for
// a password, never its letters) in display form, or the placeholder while
// it is empty; the frame is tinted while the field has the keyboard.
class InputFieldView : public engine::Component {
  ENGINE_COMPONENT(InputFieldView)
 public:
  engine::InputField* field = nullptr;  // scene-set
  engine::Text* label = nullptr;        // scene-set
  engine::Image* frame = nullptr;       // scene-set, optional
  engine::Color textColor = engine::Color::Black();
  engine::Color placeholderColor{0.45f, 0.45f, 0.45f, 1};
  engine::Color frameColor = engine::Color::White();
  engine::Color focusedFrameColor{1, 0.95f, 0.8f, 1};

  void LateUpdate() override;
  void Refresh();
};
