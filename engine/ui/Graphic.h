#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/PictureRef.h"

namespace engine {

// Something drawn in the interface rectangle of its object.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // catches the pointer for buttons beneath it
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

// A picture in the object's rectangle, tinted by colour. A filled image shows
// only the part fillAmount (0..1) of it, from the left (or the bottom).
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  PictureRef sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label. The text is drawn as it stands, left to right: Persian text is
// given in display form (joined presentation forms, already reversed).
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  std::u16string text;
  float fontSize = 48;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = false;
  // A line wider than the label's box is drawn smaller, just as wide as the
  // box (a label made larger for the player that would run over its page);
  // wrapped text is never made smaller.
  bool shrinkToFit = false;
  // The window's face list this label is drawn in: empty for the labels'
  // own, else one the window knows by this name ("nazli").
  std::string font;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

}  // namespace engine
