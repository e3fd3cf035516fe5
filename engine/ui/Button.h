#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// A pressable control: a press and release of the pointer inside the object's
// rectangle, while interactable, calls the click listeners in order.
class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  // The least rectangle a press counts in, centred on the object and in its
  // own units: a small picture can take a whole fingertip's press around
  // it. Nothing smaller than the object's own rectangle is ever used.
  Vec2 hitSize{};
  Event<> onClick;
  void DescribeVisible(nlohmann::ordered_json& out) const override;

 private:
  // Only the pointer presses a button: through the event system, at its place
  // on the screen, so that nothing can press what a player could not.
  friend class EventSystem;
  bool Press();
};

// A one-line text entry. Typing reaches the focused field; a password field
// shows dots instead of its letters.
class InputField : public Component {
  ENGINE_COMPONENT(InputField)
 public:
  enum class ContentType { Standard, Password };
  std::u16string text;         // logical order, as typed
  std::u16string placeholder;  // shown (display form) while empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;      // 0: no limit
  bool interactable = true;
  bool isFocused = false;
  Event<const std::u16string&> onValueChanged;
  Event<const std::u16string&> onEndEdit;
  void Update() override;
  void Focus();
  // What the field shows: dots for a password, else the text (logical order).
  std::u16string DisplayText() const;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

}  // namespace engine
