#include "game/services/InputFieldView.h"

#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void InputFieldView::LateUpdate() { Refresh(); }

void InputFieldView::Refresh() {
  if (!field || !label) return;
  if (field->text.empty()) {
    label->text = field->placeholder;  // already in display form
    label->color = placeholderColor;
  } else {
    // Typed text is in reading order; Persian and Latin runs are put in
    // drawing order here. Dots come back as they are.
    label->text = engine::ShapePersian(field->DisplayText());
    label->color = textColor;
  }
  if (frame) frame->color = field->isFocused ? focusedFrameColor : frameColor;
}
