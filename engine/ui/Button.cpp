/*
 * Runs a button's click and a text field's typing, and reports both as JSON. A field takes keys
 * only while isFocused is set; each Update() first edits the text, then reports a change, and
 * handles Return last, so onEndEdit receives this frame's typing too.
 */
#include "engine/ui/Button.h"

#include "engine/core/Describe.h"
#include "engine/text/Utf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

void Button::DescribeVisible(nlohmann::ordered_json& out) const { out["interactable"] = interactable; }

void InputField::Focus() {
  if (!interactable) return;
  // Only one field holds the keyboard.
  if (Scene* s = Scene::Current())
    for (Component* c : s->Components())
      if (auto* f = dynamic_cast<InputField*>(c); f && f != this) f->isFocused = false;
  isFocused = true;
}

void InputField::Update() {
  if (!isFocused || !interactable) return;
  bool changed = false;
  const std::u16string typed = FromUtf8(Input::inputString());
  for (char16_t ch : typed) {
    // Control characters in the typed string never enter the text; Backspace and Return are
    // handled as keys below.
    if (ch < 0x20) continue;
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) break;
    text += ch;
    changed = true;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
    // Drop a whole surrogate pair at once.
    text.pop_back();
    // If a high half is left at the end, the unit just removed was its low half.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    changed = true;
  }
  if (changed) onValueChanged.Invoke(text);
  if (Input::GetKeyDown(KeyCode::Return)) {
    // Focus is dropped before the listeners run, so one that calls Focus() again keeps it.
    isFocused = false;
    onEndEdit.Invoke(text);
  }
}

std::u16string InputField::DisplayText() const {
  if (contentType == ContentType::Password) return std::u16string(text.size(), u'\u2022');
  return text;
}

void InputField::DescribeVisible(nlohmann::ordered_json& out) const {
  // A password field reports what it shows, never its letters.
  out["text"] = ToUtf8(DisplayText());
  out["interactable"] = interactable;
  out["focused"] = isFocused;
}

}  // namespace engine
