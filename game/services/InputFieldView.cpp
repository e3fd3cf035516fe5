#include "game/services/InputFieldView.h"

#include "engine/core/GameObject.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void InputFieldView::LateUpdate() { Refresh(); }

void InputFieldView::Refresh() {
  if (!field || !label) return;
  const bool focused = field->isFocused && field->interactable;
  if (field->text.empty()) {
    label->text = field->placeholder;  // already in display form
    label->color = placeholderColor;
  } else {
    // Typed text is in reading order; Persian and Latin runs are put in
    // drawing order here, and the caret, put at the logical end, lands at
    // the end a right-to-left or a left-to-right text grows at. Dots come
    // back as they are.
    std::u16string shown = field->DisplayText();
    if (focused) shown += kCaret;
    label->text = engine::ShapePersian(shown);
    label->color = textColor;
  }
  if (caret) caret->SetActive(focused && field->text.empty());
  if (frame) {
    const std::string& picture = focused && !focusedFramePicture.empty() ? focusedFramePicture : framePicture;
    if (!picture.empty()) frame->sprite = engine::PictureRef{picture};
  }
}
